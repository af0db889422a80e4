#include "app/core/teams/chats/team_chats_notifier.h"

#include "foundation/async/completer.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/family.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/subscription.h"
#include "foundation/testing/run_async.h"
#include "foundation/time/date_time.h"

#include <gtest/gtest.h>

#include <deque>

namespace halvoren {
namespace team_chats_notifier_test {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

struct Link {
  qint64 id = 0;
  std::optional<qint64> chatId;
  std::optional<foundation::DateTime> archivedAt;

  bool operator==(const Link&) const = default;
};

// Each read waits until the test answers it, so that a poll can be caught in flight.
class HeldReads {
 public:
  QCoro::Task<QList<Link>> read(qint64) {
    foundation::Completer<QList<Link>> answer;
    waiting_.push_back(answer);
    co_return co_await answer.future();
  }
  int waiting() const { return int(waiting_.size()); }
  void answer(QList<Link> links) {
    foundation::Completer<QList<Link>> next = waiting_.front();
    waiting_.pop_front();
    next.complete(std::move(links));
  }

 private:
  std::deque<foundation::Completer<QList<Link>>> waiting_;
};

HeldReads* reads = nullptr;

class Chats : public TeamChatsNotifier<Link> {
 public:
  Chats(foundation::Ref& ref, const qint64& teamId)
      : TeamChatsNotifier(
            ref, teamId, [](qint64 id) { return reads->read(id); }, u"[Test]"_s) {}
};

const foundation::AsyncNotifierFamily<Chats, qint64> chatsProvider =
    foundation::AsyncNotifierFamily<Chats, qint64>::autoDispose(u"teamChatsTestProvider"_s);

TEST(TeamChatsNotifierTest, WaitsDoubleEachTimeUpToSixteenSeconds) {
  const std::vector<std::pair<int, qint64>> cases = {{1, 1},  {2, 2},  {3, 4}, {4, 8},
                                                     {5, 16}, {6, 16}, {0, 1}};
  for (const auto& [poll, seconds] : cases) {
    EXPECT_EQ(TeamChatsNotifier<Link>::pollDelay(poll), std::chrono::seconds(seconds)) << "poll " << poll;
  }
}

TEST(TeamChatsNotifierTest, APollInFlightWhenTheLastWatcherGoesChangesNothingAndSchedulesNothing) {
  HeldReads held;
  reads = &held;
  auto clock = std::make_shared<foundation::FakeClock>();
  foundation::ProviderContainer container(
      {foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock))});
  QList<foundation::AsyncValue<QList<Link>>> seen;
  {
    foundation::Subscription watching = container.listen(
        chatsProvider(3), [&](const auto&, const auto& next) { seen.append(next); }, true);
    foundation::testing::settleUi();
    held.answer({Link{.id = 1}});
    foundation::testing::settleUi();
    clock->advance(1s);
    foundation::testing::settleUi();
    ASSERT_EQ(held.waiting(), 1) << "the first poll is due after 1 s";
  }
  const qsizetype shown = seen.size();
  held.answer({Link{.id = 1, .chatId = 9}});
  foundation::testing::settleUi();
  clock->advance(60s);
  foundation::testing::settleUi();
  EXPECT_EQ(seen.size(), shown) << "a dropped poll reaches no watcher";
  EXPECT_EQ(held.waiting(), 0) << "no read after the provider went";
  reads = nullptr;
}

}  // namespace team_chats_notifier_test
}  // namespace halvoren
