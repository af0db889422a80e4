#include "app/features/tasks/application/poll_task_chat_ensure.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace std::chrono_literals;

struct PollRun {
  std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
  QList<qint64> fetchedAtSeconds;
  int nudges = 0;
  bool keepGoing = true;
  std::optional<qint64> answer;
  // The chat id the fetch gives from the n-th call on (1-based); none before.
  int answersFrom = 0;

  QCoro::Task<std::optional<qint64>> start() {
    const auto origin = clock->elapsed();
    return pollTaskChatEnsure(
        clock,
        [this, origin]() -> QCoro::Task<std::optional<qint64>> {
          fetchedAtSeconds.append(
              std::chrono::duration_cast<std::chrono::seconds>(clock->elapsed() - origin).count());
          return fetchAnswer(answersFrom != 0 && fetchedAtSeconds.size() >= answersFrom ? answer
                                                                                        : std::nullopt);
        },
        [this] { return keepGoing; }, [this] { ++nudges; });
  }
  static QCoro::Task<std::optional<qint64>> fetchAnswer(std::optional<qint64> value) { co_return value; }
};

TEST(PollTaskChatEnsureTest, FetchesEightTimesOverFifteenSecondsThenGivesUp) {
  PollRun run;
  auto poll = run.start();
  EXPECT_EQ(run.nudges, 1);
  run.clock->advance(999ms);
  EXPECT_TRUE(run.fetchedAtSeconds.isEmpty());
  run.clock->advance(20s);
  EXPECT_EQ(run.fetchedAtSeconds, (QList<qint64>{1, 3, 5, 7, 9, 11, 13, 15}));
  EXPECT_EQ(foundation::testing::runTask(std::move(poll)), std::nullopt);
  EXPECT_EQ(run.nudges, 1);
}

TEST(PollTaskChatEnsureTest, StopsAtTheFirstChatIdOrWhenTheCallerLeaves) {
  PollRun found;
  found.answer = 77;
  found.answersFrom = 3;
  auto poll = found.start();
  found.clock->advance(20s);
  EXPECT_EQ(foundation::testing::runTask(std::move(poll)), 77);
  EXPECT_EQ(found.fetchedAtSeconds, (QList<qint64>{1, 3, 5}));

  PollRun left;
  auto leaving = left.start();
  left.keepGoing = false;
  left.clock->advance(1s);
  EXPECT_EQ(foundation::testing::runTask(std::move(leaving)), std::nullopt);
  EXPECT_TRUE(left.fetchedAtSeconds.isEmpty()) << "fetched for a caller that had gone";
}

}  // namespace
}  // namespace halvoren
