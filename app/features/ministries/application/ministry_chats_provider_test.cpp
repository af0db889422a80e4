// A ministry's bound chats on the fake clock: a link whose chat is still being made is read again after
// 1, 2, 4, 8 and 16 s (each wait from the end of the previous read), five times at most; a chat that shows up
// ends the polling; a failed poll keeps the list; leaving stops everything.
#include "app/features/ministries/application/ministry_chats_provider.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/subscription.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

namespace halvoren {
namespace ministry_chats_provider_test {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

constexpr qint64 kMinistry = 7;

// One scripted answer of the server: the links, or a failure (nullopt).
using Answer = std::optional<QList<MinistryChatLink>>;

MinistryChatLink ready(qint64 id) {
  return MinistryChatLink{.id = id, .ministryId = kMinistry, .title = u"Team"_s, .chatId = 100 + id};
}
MinistryChatLink pending(qint64 id) {
  return MinistryChatLink{.id = id, .ministryId = kMinistry, .title = u"New"_s};
}
MinistryChatLink archivedPending(qint64 id) {
  MinistryChatLink link = pending(id);
  link.archivedAt = foundation::DateTime::fromMillisecondsSinceEpoch(1'700'000'000'000, true);
  return link;
}

class MinistryChatsProviderTest : public ::testing::Test {
 protected:
  MinistryChatsProviderTest()
      : clock_(std::make_shared<foundation::FakeClock>()),
        container_({foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)),
                    ministryChatsFetchProvider.overrideWithValue(
                        MinistryChatsFetch([this](qint64 id) { return read(id); }))}) {}

  // Each read takes the next answer; the last one repeats.
  QCoro::Task<QList<MinistryChatLink>> read(qint64 ministryId) {
    EXPECT_EQ(ministryId, kMinistry);
    readTimes_.append(std::chrono::duration_cast<std::chrono::seconds>(clock_->elapsed()).count());
    const Answer answer = answers_.size() > 1 ? answers_.front() : answers_.back();
    if (answers_.size() > 1) answers_.pop_front();
    if (!answer) throw std::runtime_error("offline");
    co_return *answer;
  }

  void watch() {
    watching_ = container_.listen(
        ministryChatsProvider(kMinistry), [this](const auto&, const auto& next) { last_ = next; }, true);
    foundation::testing::settleUi();
  }
  std::shared_ptr<MinistryChats> notifier() {
    return container_.read(ministryChatsProvider(kMinistry).notifier());
  }
  void advance(foundation::Duration d) {
    // Second by second, so that each poll's read lands at its own second.
    for (auto left = d; left > 0s; left -= 1s) {
      clock_->advance(1s);
      foundation::testing::settleUi();
    }
  }

  std::shared_ptr<foundation::FakeClock> clock_;
  std::deque<Answer> answers_;
  QList<qint64> readTimes_;
  foundation::ProviderContainer container_;
  foundation::Subscription watching_;
  foundation::AsyncValue<QList<MinistryChatLink>> last_;
};

TEST_F(MinistryChatsProviderTest, PollsWhileALinkIsPendingAtMostFiveTimes) {
  struct Case {
    const char* what;
    std::vector<Answer> answers;
    QList<qint64> readTimes;
    int pollCount;
    bool lastHasChat;
  };
  const Case cases[] = {
      {"no pending link: read once", {QList{ready(1)}}, {0}, 0, true},
      {"an archived link without a chat is not waited for", {QList{archivedPending(1)}}, {0}, 0, false},
      {"a link that stays pending: five polls, then none",
       {QList{ready(2), pending(1)}},
       {0, 1, 3, 7, 15, 31},
       MinistryChats::kMaxPolls,
       false},
      {"the chat shows up at the fourth poll: no fifth, the count back to 0",
       {QList{pending(1)}, QList{pending(1)}, QList{pending(1)}, QList{pending(1)}, QList{ready(1)}},
       {0, 1, 3, 7, 15},
       0,
       true},
      {"a failed poll keeps the list and uses up its poll",
       {QList{pending(1)}, std::nullopt, QList{ready(1)}},
       {0, 1, 3},
       0,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    answers_ = std::deque<Answer>(c.answers.begin(), c.answers.end());
    readTimes_.clear();
    watch();
    advance(60s);
    EXPECT_EQ(readTimes_.size(), c.readTimes.size());
    QList<qint64> relative;
    for (qint64 t : readTimes_) relative.append(t - readTimes_.first());
    EXPECT_EQ(relative, c.readTimes);
    EXPECT_EQ(notifier()->pollCount(), c.pollCount);
    EXPECT_FALSE(notifier()->isPolling());
    EXPECT_FALSE(last_.hasError());
    ASSERT_TRUE(last_.hasValue());
    EXPECT_EQ(last_.valueOrNull()->last().chatId.has_value(), c.lastHasChat);
    watching_ = foundation::Subscription();
    foundation::testing::settleUi();
  }
}

TEST_F(MinistryChatsProviderTest, ARebuildStartsTheCountAgain) {
  answers_ = {QList{pending(1)}};
  watch();
  advance(60s);
  ASSERT_EQ(readTimes_.size(), 6);
  container_.invalidate(ministryChatsProvider(kMinistry));
  foundation::testing::settleUi();
  advance(1s);
  EXPECT_EQ(readTimes_.mid(6), (QList<qint64>{60, 61})) << "a new build, then its first poll";
}

TEST_F(MinistryChatsProviderTest, AFailedFirstReadIsTheErrorAndStartsNoPolling) {
  answers_ = {std::nullopt};
  watch();
  advance(60s);
  EXPECT_TRUE(last_.hasError());
  EXPECT_EQ(readTimes_, QList<qint64>{0});
}

TEST_F(MinistryChatsProviderTest, LeavingDuringAWaitCancelsThePoll) {
  answers_ = {QList{pending(1)}};
  watch();
  advance(2s);  // the first poll at 1 s; the second waits 2 s from there
  ASSERT_EQ(readTimes_, (QList<qint64>{0, 1}));
  watching_ = foundation::Subscription();
  foundation::testing::settleUi();
  EXPECT_FALSE(container_.exists(ministryChatsProvider(kMinistry)));
  advance(60s);
  EXPECT_EQ(readTimes_, (QList<qint64>{0, 1}));
}

}  // namespace ministry_chats_provider_test
}  // namespace halvoren
