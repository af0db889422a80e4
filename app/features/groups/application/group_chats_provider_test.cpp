#include "app/features/groups/application/group_chats_provider.h"

#include "app/features/groups/application/group_chats_refresh.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/subscription.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

namespace halvoren {
namespace group_chats_provider_test {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

constexpr qint64 kGroup = 7;

GroupChatLink ready(qint64 id) {
  return GroupChatLink{.id = id, .groupId = kGroup, .title = u"Chat"_s, .chatId = 100 + id};
}
GroupChatLink pending(qint64 id) { return GroupChatLink{.id = id, .groupId = kGroup, .title = u"New"_s}; }
GroupChatLink archivedPending(qint64 id) {
  GroupChatLink link = pending(id);
  link.archivedAt = foundation::DateTime::fromMicrosecondsSinceEpoch(1'700'000'000'000'000, true);
  return link;
}

// The server as the provider sees it: each read takes the next scripted answer (the last one repeats); a
// read may fail. Reads are noted with the virtual time they were made at.
class ScriptedChats {
 public:
  explicit ScriptedChats(foundation::FakeClock& clock) : clock_(clock) {}
  void answer(QList<GroupChatLink> links) { answers_.push_back(Answer{std::move(links), false}); }
  void fail() { answers_.push_back(Answer{{}, true}); }

  GroupChatsFetch fetch() {
    return [this](qint64 groupId) { return read(groupId); };
  }
  // Seconds since the start at which each read was made.
  QList<qint64> readTimes() const { return readTimes_; }

 private:
  struct Answer {
    QList<GroupChatLink> links;
    bool fails = false;
  };
  QCoro::Task<QList<GroupChatLink>> read(qint64) {
    readTimes_.append(std::chrono::duration_cast<std::chrono::seconds>(clock_.elapsed()).count());
    const Answer a = answers_.size() > 1 ? answers_.front() : answers_.back();
    if (answers_.size() > 1) answers_.pop_front();
    if (a.fails) throw std::runtime_error("offline");
    co_return a.links;
  }

  foundation::FakeClock& clock_;
  std::deque<Answer> answers_;
  QList<qint64> readTimes_;
};

class GroupChatsProviderTest : public ::testing::Test {
 protected:
  GroupChatsProviderTest()
      : clock_(std::make_shared<foundation::FakeClock>()),
        server_(*clock_),
        container_({foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)),
                    groupChatsFetchProvider.overrideWithValue(server_.fetch())}) {}

  void watch() {
    watching_ = container_.listen(
        groupChatsProvider(kGroup), [this](const auto&, const auto& next) { last_ = next; }, true);
    foundation::testing::settleUi();
  }
  std::shared_ptr<GroupChats> notifier() { return container_.read(groupChatsProvider(kGroup).notifier()); }
  QList<GroupChatLink> shown() {
    const QList<GroupChatLink>* v = last_.valueOrNull();
    return v ? *v : QList<GroupChatLink>();
  }
  void run(foundation::Duration d) {
    clock_->advance(d);
    foundation::testing::settleUi();
  }

  std::shared_ptr<foundation::FakeClock> clock_;
  ScriptedChats server_;
  foundation::ProviderContainer container_;
  foundation::Subscription watching_;
  foundation::AsyncValue<QList<GroupChatLink>> last_ =
      foundation::AsyncValue<QList<GroupChatLink>>::loading();
};

TEST_F(GroupChatsProviderTest, ListWithoutPendingLinksIsReadOnce) {
  // An archived link without a chat is not waited for either.
  server_.answer({ready(1), archivedPending(2)});
  watch();
  run(60s);
  EXPECT_EQ(server_.readTimes(), (QList<qint64>{0}));
  EXPECT_FALSE(notifier()->isPolling());
  EXPECT_EQ(shown().size(), 2);
}

TEST_F(GroupChatsProviderTest, PendingLinkIsPolledAfterOneTwoFourEightSixteenSecondsThenNoMore) {
  server_.answer({ready(1), pending(2)});
  watch();
  run(120s);
  // Each wait starts when the previous read ends: 1, 3, 7, 15 and 31 s after the first read.
  EXPECT_EQ(server_.readTimes(), (QList<qint64>{0, 1, 3, 7, 15, 31}));
  EXPECT_EQ(notifier()->pollCount(), GroupChats::kMaxPolls);
  EXPECT_FALSE(notifier()->isPolling()) << "exhausted until the next build";
  EXPECT_FALSE(shown().at(1).chatId.has_value());

  // A change of the group's chats (an action bumps the counter) starts again with a count of 0.
  bumpGroupChats(container_, kGroup);
  foundation::testing::settleUi();
  run(1s);
  EXPECT_EQ(server_.readTimes().mid(6), (QList<qint64>{120, 121})) << "a new build, then its first poll";
}

TEST_F(GroupChatsProviderTest, ChatShowingUpOnTheFourthPollEndsPollingAndResetsTheCount) {
  server_.answer({pending(1)});
  server_.answer({pending(1)});
  server_.answer({pending(1)});
  server_.answer({pending(1)});
  server_.answer({ready(1)});
  watch();
  run(120s);
  EXPECT_EQ(server_.readTimes(), (QList<qint64>{0, 1, 3, 7, 15}));
  EXPECT_EQ(notifier()->pollCount(), 0);
  EXPECT_EQ(shown().at(0).chatId, std::optional<qint64>(101));
}

TEST_F(GroupChatsProviderTest, FailingPollKeepsTheListAndGoesOnWithTheNextDelay) {
  server_.answer({pending(1)});
  server_.fail();
  server_.answer({ready(1)});
  watch();
  run(1s);
  EXPECT_FALSE(last_.hasError()) << "a failed poll shows no error";
  EXPECT_EQ(shown().size(), 1);
  EXPECT_EQ(notifier()->pollCount(), 2) << "the failure used up the first poll";
  run(2s);
  EXPECT_EQ(server_.readTimes(), (QList<qint64>{0, 1, 3}));
  EXPECT_EQ(shown().at(0).chatId, std::optional<qint64>(101));
}

TEST_F(GroupChatsProviderTest, FailedFirstReadIsTheErrorAndStartsNoPolling) {
  server_.fail();
  watch();
  run(60s);
  EXPECT_TRUE(last_.hasError());
  EXPECT_EQ(server_.readTimes(), (QList<qint64>{0}));
}

TEST_F(GroupChatsProviderTest, LeavingDuringAWaitCancelsThePoll) {
  server_.answer({pending(1)});
  watch();
  run(2s);  // the first poll at 1 s; the second waits 2 s from there
  ASSERT_EQ(server_.readTimes(), (QList<qint64>{0, 1}));
  watching_ = foundation::Subscription();
  foundation::testing::settleUi();
  EXPECT_FALSE(container_.exists(groupChatsProvider(kGroup)));
  run(60s);
  EXPECT_EQ(server_.readTimes(), (QList<qint64>{0, 1})) << "no request after the page has gone";
}

}  // namespace group_chats_provider_test
}  // namespace halvoren
