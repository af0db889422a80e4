// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/storage/db/daos/chat/chats_dao.h"

#include "app/core/storage/db/daos/chat/chat_folders_dao.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/db_test_support.h"

#include "foundation/async/fake_clock.h"

#include <chrono>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::SqlConnection;
using foundation::testing::runAsync;
using foundation::testing::spinUntil;

AppChatsCompanion chat(qint64 id, std::optional<qint64> lastAt, QString payload = u"{}"_s) {
  return AppChatsCompanion::insert(
      std::move(payload), {.id = id, .lastMessageAtMs = foundation::ColumnValue<qint64>::ofNullable(lastAt)});
}

QList<qint64> idsOf(const QList<ChatListEntity>& rows) {
  QList<qint64> ids;
  for (const auto& row : rows) ids.append(row.id);
  return ids;
}

class ChatsDaoTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    dao_ = std::make_shared<ChatsDao>(db_);
  }
  QList<ChatListEntity> all() {
    return runAsync([&]() { return dao_->getAll(); });
  }

  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<ChatsDao> dao_;
};

TEST_F(ChatsDaoTest, RowsComeNewestFirstWithUntimedChatsLast) {
  runAsync([&]() {
    return dao_->upsertAll(
        {chat(1, 100), chat(2, std::nullopt), chat(3, 300), chat(4, 100), chat(5, std::nullopt)},
        dao_->ticket());
  });
  EXPECT_EQ(idsOf(all()), (QList<qint64>{3, 4, 1, 5, 2}));
}

TEST_F(ChatsDaoTest, ReconcileMakesTheTableEqualToThePage) {
  runAsync([&]() {
    return dao_->upsertAll({chat(1, 10, u"old1"_s), chat(2, 20, u"old2"_s), chat(3, 30)}, dao_->ticket());
  });
  runAsync([&]() {
    return dao_->reconcile({chat(1, 11, u"new1"_s), chat(2, std::nullopt, u"new2"_s)}, dao_->ticket());
  });
  const auto rows = all();
  EXPECT_EQ(idsOf(rows), (QList<qint64>{1, 2}));
  EXPECT_EQ(rows[0].payload, u"new1"_s);
  EXPECT_EQ(rows[1], (ChatListEntity{.id = 2, .lastMessageAtMs = std::nullopt, .payload = u"new2"_s}));

  runAsync([&]() { return dao_->reconcile({}, dao_->ticket()); });
  EXPECT_TRUE(all().isEmpty());
}

TEST_F(ChatsDaoTest, UpsertAllOverwritesOnlyTheSuppliedColumns) {
  runAsync([&]() {
    return dao_->upsertAll(
        {AppChatsCompanion::insert(u"a"_s, {.id = 1, .lastMessageAtMs = 10, .syncedAtMs = 5})},
        dao_->ticket());
  });
  runAsync([&]() { return dao_->upsertAll({AppChatsCompanion::insert(u"b"_s, {.id = 1})}, dao_->ticket()); });
  EXPECT_EQ(all(),
            (QList<ChatListEntity>{{.id = 1, .lastMessageAtMs = 10, .payload = u"b"_s, .syncedAtMs = 5}}));
}

TEST_F(ChatsDaoTest, WatchAllSeesCommittedChanges) {
  QList<QList<qint64>> seen;
  auto sub = dao_->watchAll().listen([&](const QList<ChatListEntity>& rows) { seen.append(idsOf(rows)); });
  ASSERT_TRUE(spinUntil([&] { return seen.size() == 1; }, 10s));
  EXPECT_TRUE(seen.last().isEmpty());
  runAsync([&]() { return dao_->reconcile({chat(1, 10), chat(2, 20)}, dao_->ticket()); });
  ASSERT_TRUE(spinUntil([&] { return seen.size() == 2; }, 10s));
  EXPECT_EQ(seen.last(), (QList<qint64>{2, 1}));
  runAsync([&]() { return dao_->clearAll(); });
  ASSERT_TRUE(spinUntil([&] { return seen.size() == 3; }, 10s));
  EXPECT_TRUE(seen.last().isEmpty());
}

// The ticket taken before a sign-out (or a switch) advanced the gate, the writes after it: both kinds
// write nothing and say so; a ticket taken afterwards writes again.
TEST_F(ChatsDaoTest, AWriteWhoseSessionEndedWritesNothing) {
  const WriteTicket before = dao_->ticket();
  db_->writeGate().advance();
  EXPECT_FALSE(runAsync([&]() { return dao_->reconcile({chat(1, 10)}, before); }));
  EXPECT_FALSE(runAsync([&]() { return dao_->upsertAll({chat(2, 20)}, before); }));
  EXPECT_TRUE(all().isEmpty()) << "a write of an ended session reached the table";
  EXPECT_TRUE(runAsync([&]() { return dao_->upsertAll({chat(3, 30)}, dao_->ticket()); }));
  EXPECT_EQ(idsOf(all()), QList<qint64>{3});
}

AppChatFoldersCompanion folder(QString id, qint64 position, QString title = {}) {
  return AppChatFoldersCompanion::insert(std::move(id), u"CUSTOM"_s, position, u"{}"_s,
                                         {.title = std::move(title)});
}

class ChatFoldersDaoTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    dao_ = std::make_shared<ChatFoldersDao>(db_);
  }
  QStringList folderIds() {
    QStringList ids;
    for (const auto& row : runAsync([&]() { return dao_->getFolders(); })) ids.append(row.id);
    return ids;
  }

  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<ChatFoldersDao> dao_;
};

TEST_F(ChatFoldersDaoTest, ReplaceAllKeepsExactlyTheGivenFolders) {
  runAsync([&]() {
    return dao_->replaceAll({folder(u"A"_s, 0, u"a"_s), folder(u"B"_s, 1), folder(u"C"_s, 2)});
  });
  runAsync([&]() { return dao_->replaceAll({folder(u"B"_s, 0, u"b2"_s), folder(u"A"_s, 0, u"a2"_s)}); });
  const auto rows = runAsync([&]() { return dao_->getFolders(); });
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].id, u"A"_s);  // equal positions: by id
  EXPECT_EQ(rows[0].title, std::optional<QString>(u"a2"_s));
  EXPECT_EQ(rows[1].title, std::optional<QString>(u"b2"_s));
  EXPECT_EQ(rows[1].alwaysChatIds, QString());

  runAsync([&]() { return dao_->replaceAll({}); });
  EXPECT_TRUE(folderIds().isEmpty());
}

TEST_F(ChatFoldersDaoTest, TheFoldersAndTheirSyncStateGoTogetherInTheCallersTransaction) {
  KvDao kv(db_, std::make_shared<foundation::FakeClock>());
  runAsync([&]() { return dao_->replaceAll({folder(u"A"_s, 0)}); });
  runAsync([&]() { return kv.setString(u"chat.folders.pending.v1"_s, u"[]"_s); });
  const KvDao::Changes keys{{u"chat.folders.pending.v1"_s, std::nullopt},
                            {u"chat.folders.updatedAt.v1"_s, std::nullopt},
                            {u"chat.folders.selected.v1"_s, std::nullopt}};
  auto failing = [&](SqlConnection& c) {
    c.transaction([&] {
      dao_->clearAllSync(c);
      kv.applyManySync(c, keys, 0);
      throw std::runtime_error("interrupted");
    });
  };
  EXPECT_THROW(runAsync([&]() { return db_->run(failing); }), std::runtime_error);
  EXPECT_EQ(folderIds(), QStringList{u"A"_s});
  EXPECT_TRUE(runAsync([&]() { return kv.getString(u"chat.folders.pending.v1"_s); }));

  auto clear = [&](SqlConnection& c) {
    c.transaction([&] {
      dao_->clearAllSync(c);
      kv.applyManySync(c, keys, 0);
    });
  };
  runAsync([&]() { return db_->run(clear); });
  EXPECT_TRUE(folderIds().isEmpty());
  EXPECT_FALSE(runAsync([&]() { return kv.getString(u"chat.folders.pending.v1"_s); }));
}

}  // namespace
}  // namespace halvoren
