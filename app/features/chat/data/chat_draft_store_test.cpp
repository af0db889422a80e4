// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/data/chat_draft_store.h"

#include "app/features/chat/data/chat_draft_providers.h"

#include "app/core/storage/db/db_test_support.h"
#include "foundation/async/fake_clock.h"

namespace halvoren {
namespace {

using foundation::testing::runAsync;
using foundation::testing::spinUntil;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class ChatDraftStoreTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    kv_ = std::make_shared<KvDao>(db_, std::make_shared<foundation::FakeClock>());
    drafts_ = std::make_unique<ChatDraftStore>(kv_);
  }
  void save(qint64 chat, const QString& text) {
    runAsync([&]() { return drafts_->save(chat, text); });
  }
  std::optional<QString> read(qint64 chat) {
    return runAsync([&]() { return drafts_->read(chat); });
  }

  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<KvDao> kv_;
  std::unique_ptr<ChatDraftStore> drafts_;
};

TEST_F(ChatDraftStoreTest, KeepsTheTextAsTypedAndRemovesBlankDrafts) {
  struct Case {
    const char* what;
    QString text;
    std::optional<QString> stored;
  };
  const Case cases[] = {
      {"blanks around are kept", u"  see you \n"_s, u"  see you \n"_s},
      {"Cyrillic and emoji", u"Привет 👋"_s, u"Привет 👋"_s},
      {"only blanks remove it", u" \t\n "_s, std::nullopt},
      {"empty removes it", u""_s, std::nullopt},
  };
  for (const Case& c : cases) {
    save(42, u"previous"_s);
    save(42, c.text);
    EXPECT_EQ(read(42), c.stored) << c.what;
    EXPECT_EQ(runAsync([&]() { return kv_->getString(u"chat.draft.42"_s); }), c.stored) << c.what;
  }
}

TEST_F(ChatDraftStoreTest, ChatsKeepTheirOwnDraftsAndClearingNothingIsFine) {
  save(1, u"one"_s);
  save(-7, u"minus seven"_s);
  save(10, u"ten"_s);
  runAsync([&]() { return drafts_->clear(10); });
  runAsync([&]() { return drafts_->clear(999); });  // no draft there
  EXPECT_EQ(read(1), std::optional<QString>(u"one"_s));
  EXPECT_EQ(read(-7), std::optional<QString>(u"minus seven"_s));
  EXPECT_EQ(read(10), std::nullopt);
  EXPECT_EQ(ChatDraftStore::keyFor(-7), u"chat.draft.-7"_s);
}

TEST_F(ChatDraftStoreTest, AWatcherSeesEachSaveAndTheRemoval) {
  save(5, u"first"_s);
  QList<std::optional<QString>> seen;
  auto sub = drafts_->watchAll().listen([&](const QHash<qint64, QString>& all) {
    seen.append(all.contains(5) ? std::optional<QString>(all.value(5)) : std::nullopt);
  });
  ASSERT_TRUE(spinUntil([&] { return !seen.isEmpty(); }, 10s));
  EXPECT_EQ(seen.last(), std::optional<QString>(u"first"_s));

  save(5, u"second"_s);
  ASSERT_TRUE(spinUntil([&] { return seen.last() == std::optional<QString>(u"second"_s); }, 10s));
  save(5, u"  "_s);
  ASSERT_TRUE(spinUntil([&] { return seen.last() == std::nullopt; }, 10s));
  save(5, u"third"_s);
  ASSERT_TRUE(spinUntil([&] { return seen.last() == std::optional<QString>(u"third"_s); }, 10s));
  runAsync([&]() { return drafts_->clear(5); });
  ASSERT_TRUE(spinUntil([&] { return seen.last() == std::nullopt; }, 10s));
}

}  // namespace
}  // namespace halvoren
