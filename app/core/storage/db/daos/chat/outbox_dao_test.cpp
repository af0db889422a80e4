// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/storage/db/daos/chat/outbox_dao.h"

#include "app/core/storage/db/db_test_support.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::ColumnValue;
using foundation::testing::runAsync;

AppOutboxMessagesCompanion row(QString localId, qint64 chatId, qint64 createdAt, QString status,
                               std::optional<QString> owner, QString payload = u"{}"_s) {
  return AppOutboxMessagesCompanion::insert(
      std::move(localId), chatId, createdAt, std::move(payload),
      {.status = std::move(status), .ownerUserId = ColumnValue<QString>::ofNullable(std::move(owner))});
}

QStringList localIdsOf(const QList<OutboxMessageEntity>& rows) {
  QStringList ids;
  for (const auto& r : rows) ids.append(r.localId);
  return ids;
}

class OutboxDaoTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    dao_ = std::make_shared<OutboxDao>(db_);
  }
  void put(const QList<AppOutboxMessagesCompanion>& rows) {
    runAsync([&]() -> QCoro::Task<> {
      for (const auto& r : rows) co_await dao_->upsert(r);
    });
  }

  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<OutboxDao> dao_;
};

TEST_F(OutboxDaoTest, PendingRowsAreReadPerOwnerOldestFirst) {
  put({row(u"late7"_s, 1, 300, u"pending"_s, u"7"_s), row(u"early7"_s, 2, 100, u"pending"_s, u"7"_s),
       row(u"other8"_s, 1, 50, u"pending"_s, u"8"_s), row(u"failed7"_s, 1, 10, u"failed"_s, u"7"_s),
       row(u"ownerless"_s, 1, 20, u"pending"_s, std::nullopt),
       row(u"seventy"_s, 1, 30, u"pending"_s, u"70"_s)});
  EXPECT_EQ(localIdsOf(runAsync([&]() { return dao_->getPending(7); })),
            (QStringList{u"early7"_s, u"late7"_s}));
  EXPECT_EQ(localIdsOf(runAsync([&]() { return dao_->getPending(8); })), QStringList{u"other8"_s});
  EXPECT_TRUE(runAsync([&]() { return dao_->getPending(9); }).isEmpty());
  // Every row of a chat is listed, whatever its status and owner.
  EXPECT_EQ(localIdsOf(runAsync([&]() { return dao_->getByChat(1); })),
            (QStringList{u"failed7"_s, u"ownerless"_s, u"seventy"_s, u"other8"_s, u"late7"_s}));
}

TEST_F(OutboxDaoTest, StatusAndPayloadChangeTogetherAndNothingElse) {
  put({row(u"a"_s, 1, 100, u"pending"_s, u"7"_s, u"{\"v\":1}"_s)});
  runAsync([&]() -> QCoro::Task<> {
    co_await dao_->setStatus(u"a"_s, OutboxDao::kFailed, u"{\"v\":2}"_s);
    co_await dao_->setStatus(u"absent"_s, OutboxDao::kFailed, u"{}"_s);
    co_await dao_->updatePayload(u"absent"_s, u"{}"_s);
  });
  EXPECT_EQ(runAsync([&]() { return dao_->getById(u"a"_s); }), (OutboxMessageEntity{.localId = u"a"_s,
                                                                                    .chatId = 1,
                                                                                    .createdAtMs = 100,
                                                                                    .status = u"failed"_s,
                                                                                    .payload = u"{\"v\":2}"_s,
                                                                                    .ownerUserId = u"7"_s}));
  EXPECT_EQ(runAsync([&]() { return dao_->getById(u"absent"_s); }), std::nullopt);

  runAsync([&]() { return dao_->updatePayload(u"a"_s, u"{\"v\":3}"_s); });
  EXPECT_EQ(runAsync([&]() { return dao_->getById(u"a"_s); })->payload, u"{\"v\":3}"_s);
  EXPECT_EQ(runAsync([&]() { return dao_->getById(u"a"_s); })->status, u"failed"_s);

  put({row(u"a"_s, 1, 100, u"pending"_s, u"7"_s, u"{\"v\":4}"_s)});
  EXPECT_EQ(localIdsOf(runAsync([&]() { return dao_->getPending(7); })), QStringList{u"a"_s});
  EXPECT_EQ(runAsync([&]() { return dao_->getById(u"a"_s); })->payload, u"{\"v\":4}"_s);
}

TEST_F(OutboxDaoTest, DeleteByIdAndClearAll) {
  put({row(u"a"_s, 1, 1, u"pending"_s, u"7"_s), row(u"b"_s, 1, 2, u"pending"_s, u"7"_s)});
  runAsync([&]() -> QCoro::Task<> {
    co_await dao_->deleteById(u"a"_s);
    co_await dao_->deleteById(u"a"_s);
  });
  EXPECT_EQ(localIdsOf(runAsync([&]() { return dao_->getByChat(1); })), QStringList{u"b"_s});
  runAsync([&]() { return dao_->clearAll(); });
  EXPECT_TRUE(runAsync([&]() { return dao_->getByChat(1); }).isEmpty());
}

}  // namespace
}  // namespace halvoren
