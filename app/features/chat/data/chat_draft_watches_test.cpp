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

using Drafts = QHash<qint64, QString>;
using Seen = QList<Drafts>;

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
  foundation::Subscription follow(Seen& seen) {
    return watches_->watchAll().listen([&seen](const Drafts& d) { seen.append(d); });
  }

  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<KvDao> kv_;
  std::shared_ptr<ChatDraftWatches> watches_;
};

TEST_F(ChatDraftWatchesTest, GivesEveryDraftByChatThenAllAgainOnlyWhenADraftChanges) {
  write(1, u"one"_s);
  write(10, u"ten"_s);
  write(-7, u"minus seven"_s);
  Seen all;
  auto s = follow(all);
  ASSERT_TRUE(spinUntil([&] { return !all.isEmpty(); }, 10s));
  EXPECT_EQ(all, Seen{(Drafts{{1, u"one"_s}, {10, u"ten"_s}, {-7, u"minus seven"_s}})})
      << "chat 1's key is a prefix of chat 10's";

  runAsync([&]() { return kv_->setString(u"other.key"_s, u"x"_s); });
  write(2, u"two"_s);
  ASSERT_TRUE(spinUntil([&] { return all.size() == 2; }, 10s));
  write(1, std::nullopt);
  ASSERT_TRUE(spinUntil([&] { return all.size() == 3; }, 10s));
  settleUi();
  EXPECT_EQ(all.at(1), (Drafts{{1, u"one"_s}, {2, u"two"_s}, {10, u"ten"_s}, {-7, u"minus seven"_s}}))
      << "a write beside the drafts hands nothing on";
  EXPECT_EQ(all.at(2), (Drafts{{2, u"two"_s}, {10, u"ten"_s}, {-7, u"minus seven"_s}}));
  EXPECT_EQ(all.size(), 3);
}

TEST_F(ChatDraftWatchesTest, ALateWatcherGetsTheDraftsAtOnceAndAWatchAfterAllLeftReadsAfresh) {
  write(5, u"first"_s);
  Seen early;
  auto s1 = follow(early);
  ASSERT_TRUE(spinUntil([&] { return !early.isEmpty(); }, 10s));

  Seen late;
  auto s2 = follow(late);
  ASSERT_TRUE(spinUntil([&] { return !late.isEmpty(); }, 10s));
  EXPECT_EQ(late, Seen{(Drafts{{5, u"first"_s}})});

  s1.cancel();
  s2.cancel();
  write(5, u"written while nobody watched"_s);
  Seen again;
  auto s3 = follow(again);
  ASSERT_TRUE(spinUntil([&] { return !again.isEmpty(); }, 10s));
  EXPECT_EQ(again, Seen{(Drafts{{5, u"written while nobody watched"_s}})});
  write(5, u"third"_s);
  ASSERT_TRUE(spinUntil([&] { return again.size() == 2; }, 10s));
  EXPECT_EQ(again.last(), (Drafts{{5, u"third"_s}}));
  EXPECT_EQ(early, Seen{(Drafts{{5, u"first"_s}})}) << "a cancelled watcher hears nothing more";
}

}  // namespace
}  // namespace halvoren
