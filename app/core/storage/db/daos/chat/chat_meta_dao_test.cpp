// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/storage/db/daos/chat/chat_meta_dao.h"

#include "app/core/storage/db/db_test_support.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;
using foundation::testing::runAsync;

class ChatMetaDaoTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    dao_ = std::make_shared<ChatMetaDao>(db_);
  }
  qint64 count(const QString& table) {
    auto read = [table](SqlConnection& c) {
      return c.select(u"SELECT count(*) FROM "_s + table).first().at(0).toInt64();
    };
    return runAsync([&]() { return db_->run(read); });
  }

  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<ChatMetaDao> dao_;
};

TEST_F(ChatMetaDaoTest, TheHundredFirstChatDropsTheOldestSnapshotOfItsTableOnly) {
  runAsync([&]() -> QCoro::Task<> {
    for (qint64 chat = 1; chat <= 100; ++chat) {
      co_await dao_->upsertMeta(chat, u"{\"id\":%1}"_s.arg(chat), 1000 + chat, dao_->ticket());
      co_await dao_->upsertParticipants(chat, u"[]"_s, 1000 + chat, dao_->ticket());
    }
    co_await dao_->upsertMeta(1, u"{\"id\":1,\"v\":2}"_s, 2000, dao_->ticket());  // rewritten: now the newest
  });
  EXPECT_EQ(count(u"chat_meta"_s), 100);

  runAsync([&]() { return dao_->upsertMeta(101, u"{}"_s, 2001, dao_->ticket()); });
  EXPECT_EQ(count(u"chat_meta"_s), 100);
  EXPECT_EQ(runAsync([&]() { return dao_->getMeta(2); }), std::nullopt);
  EXPECT_EQ(runAsync([&]() { return dao_->getMeta(1); }),
            (ChatMetaEntity{.chatId = 1, .payload = u"{\"id\":1,\"v\":2}"_s, .updatedAtMs = 2000}));
  EXPECT_EQ(count(u"chat_participants"_s), 100);
  EXPECT_TRUE(runAsync([&]() { return dao_->getParticipants(2); }));

  // Written at an earlier clock reading than every other row, a snapshot still stays.
  runAsync([&]() { return dao_->upsertParticipants(500, u"[1]"_s, 1, dao_->ticket()); });
  EXPECT_EQ(count(u"chat_participants"_s), 100);
  EXPECT_EQ(runAsync([&]() { return dao_->getParticipants(500); })->payload, u"[1]"_s);
}

TEST_F(ChatMetaDaoTest, ReadsOfUnknownChatsAndClearAll) {
  EXPECT_EQ(runAsync([&]() { return dao_->getMeta(9); }), std::nullopt);
  runAsync([&]() -> QCoro::Task<> {
    co_await dao_->upsertMeta(9, u"{}"_s, 1, dao_->ticket());
    co_await dao_->upsertParticipants(9, u"[]"_s, 1, dao_->ticket());
    co_await dao_->clearAll();
  });
  EXPECT_EQ(count(u"chat_meta"_s) + count(u"chat_participants"_s), 0);
}

}  // namespace
}  // namespace halvoren
