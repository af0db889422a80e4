// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/data/chat_draft_watches.h"

#include "app/core/storage/db/db_test_support.h"
#include "foundation/async/fake_clock.h"

namespace halvoren {
namespace {

using foundation::testing::runAsync;
using foundation::testing::settleUi;
using foundation::testing::spinUntil;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

using Seen = QList<std::optional<QString>>;

class ChatDraftWatchesTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    kv_ = std::make_shared<KvDao>(db_, std::make_shared<foundation::FakeClock>());
    watches_ = std::make_shared<ChatDraftWatches>(kv_, u"chat.draft."_s);
  }
  void write(qint64 chat, std::optional<QString> text) {
    const QString key = u"chat.draft."_s + QString::number(chat);
    if (text) {
      runAsync([&]() { return kv_->setString(key, *text); });
    } else {
      runAsync([&]() { return kv_->remove(key); });
    }
  }
  foundation::Subscription follow(qint64 chat, Seen& seen) {
    return watches_->watch(chat).listen([&seen](const std::optional<QString>& d) { seen.append(d); });
  }

  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<KvDao> kv_;
  std::shared_ptr<ChatDraftWatches> watches_;
};

TEST_F(ChatDraftWatchesTest, EachChatSeesItsOwnDraftAndOnlyItsChanges) {
  write(1, u"one"_s);
  write(10, u"ten"_s);
  write(-7, u"minus seven"_s);
  Seen one, two, ten, minus;
  auto s1 = follow(1, one);
  auto s2 = follow(2, two);
  auto s10 = follow(10, ten);
  auto s7 = follow(-7, minus);
  ASSERT_TRUE(
      spinUntil([&] { return !one.isEmpty() && !two.isEmpty() && !ten.isEmpty() && !minus.isEmpty(); }, 10s));
  EXPECT_EQ(one, Seen{u"one"_s});
  EXPECT_EQ(two, Seen{std::nullopt}) << "a chat without a draft has none";
  EXPECT_EQ(ten, Seen{u"ten"_s}) << "chat 1's key is a prefix of chat 10's";
  EXPECT_EQ(minus, Seen{u"minus seven"_s});

  write(2, u"two"_s);
  ASSERT_TRUE(spinUntil([&] { return two.size() == 2; }, 10s));
  write(1, std::nullopt);
  ASSERT_TRUE(spinUntil([&] { return one.size() == 2; }, 10s));
  settleUi();
  EXPECT_EQ(one, (Seen{u"one"_s, std::nullopt}));
  EXPECT_EQ(two, (Seen{std::nullopt, u"two"_s}));
  EXPECT_EQ(ten, Seen{u"ten"_s}) << "another chat's writes repeat nothing";
  EXPECT_EQ(minus, Seen{u"minus seven"_s});
}

TEST_F(ChatDraftWatchesTest, ALateWatcherGetsTheDraftAtOnceAndAWatchAfterAllLeftReadsAfresh) {
  write(5, u"first"_s);
  Seen early;
  auto s1 = follow(5, early);
  ASSERT_TRUE(spinUntil([&] { return !early.isEmpty(); }, 10s));

  Seen late;
  auto s2 = follow(5, late);
  ASSERT_TRUE(spinUntil([&] { return !late.isEmpty(); }, 10s));
  EXPECT_EQ(late, Seen{u"first"_s});

  s1.cancel();
  s2.cancel();
  write(5, u"written while nobody watched"_s);
  Seen again;
  auto s3 = follow(5, again);
  ASSERT_TRUE(spinUntil([&] { return !again.isEmpty(); }, 10s));
  EXPECT_EQ(again, Seen{u"written while nobody watched"_s});
  write(5, u"third"_s);
  ASSERT_TRUE(spinUntil([&] { return again.size() == 2; }, 10s));
  EXPECT_EQ(again.last(), std::optional<QString>(u"third"_s));
  EXPECT_EQ(early, Seen{u"first"_s}) << "a cancelled watcher hears nothing more";
}

}  // namespace
}  // namespace halvoren
