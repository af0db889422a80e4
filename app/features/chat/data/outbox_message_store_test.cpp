// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/data/outbox_message_store.h"

#include "app/core/storage/db/db_test_support.h"
#include "app/features/chat/data/outbox_message_format_error.h"

#include <QtCore/QFileInfo>

namespace halvoren {
namespace {

using foundation::ColumnValue;
using foundation::testing::runAsync;
using namespace Qt::StringLiterals;

OutboxMessage message(const char* localId, qint64 chatId, qint64 createdAtMs) {
  return OutboxMessage{.localId = QString::fromLatin1(localId),
                       .chatId = chatId,
                       .kind = OutboxSendKind::text,
                       .createdAtMs = createdAtMs,
                       .text = u"hi"_s};
}

QStringList idsOf(const QList<OutboxMessage>& messages) {
  QStringList ids;
  for (const auto& m : messages) ids.append(m.localId);
  return ids;
}

class OutboxMessageStoreTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    dao_ = std::make_shared<OutboxDao>(db_);
    files_ = std::make_shared<OutboxFileStore>([d = directory()] { return d + u"/outbox"_s; });
    store_ = std::make_shared<OutboxMessageStore>(dao_, files_);
  }
  void save(const OutboxMessage& m, qint64 owner) {
    runAsync([&, s = store_]() { return s->save(m, owner); });
  }
  // A row from before rows carried their owner.
  void saveWithoutOwner(const OutboxMessage& m) {
    runAsync([&, d = dao_]() {
      return d->upsert(AppOutboxMessagesCompanion::insert(m.localId, m.chatId, m.createdAtMs, m.toPayload()));
    });
  }

  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<OutboxDao> dao_;
  std::shared_ptr<OutboxFileStore> files_;
  std::shared_ptr<OutboxMessageStore> store_;
};

TEST_F(OutboxMessageStoreTest, RowsAreReadOnlyForTheirOwner) {
  save(message("late", 1, 300), 7);
  save(message("early", 1, 100), 7);
  OutboxMessage failed = message("failed", 1, 50);
  failed.status = OutboxStatus::failed;
  save(failed, 7);
  save(message("theirs", 1, 10), 8);
  saveWithoutOwner(message("ownerless", 1, 5));

  const OutboxMessageStore::Pending mine = runAsync([s = store_]() { return s->pending(7); });
  EXPECT_EQ(idsOf(mine.messages), (QStringList{u"early"_s, u"late"_s}));
  EXPECT_TRUE(mine.unreadable.isEmpty());
  EXPECT_EQ(idsOf(runAsync([s = store_]() { return s->pending(8); }).messages), QStringList{u"theirs"_s});
  EXPECT_EQ(idsOf(runAsync([s = store_]() { return s->forChat(1, 7); })),
            (QStringList{u"failed"_s, u"early"_s, u"late"_s}));

  const auto row = runAsync([d = dao_]() { return d->getById(u"failed"_s); });
  ASSERT_TRUE(row);
  EXPECT_EQ(row->status, u"failed"_s) << "the status column follows the message";
  EXPECT_EQ(row->ownerUserId, u"7"_s);
}

TEST_F(OutboxMessageStoreTest, UnreadableRowsAreReported) {
  save(message("good", 1, 100), 7);
  runAsync([d = dao_]() {
    return d->upsert(AppOutboxMessagesCompanion::insert(u"bad"_s, 1, 50, u"{\"kind\":\"sticker\"}"_s,
                                                        {.ownerUserId = u"7"_s}));
  });
  const OutboxMessageStore::Pending pending = runAsync([s = store_]() { return s->pending(7); });
  EXPECT_EQ(idsOf(pending.messages), QStringList{u"good"_s});
  EXPECT_EQ(pending.unreadable, QStringList{u"bad"_s});
  EXPECT_THROW(runAsync([s = store_]() { return s->forChat(1, 7); }), OutboxMessageFormatError);
}

TEST_F(OutboxMessageStoreTest, RemovingARowRemovesItsFilesButNeverAnotherUsersRow) {
  const char* id = "5f0c6a2e-4b1d-4c8e-9a57-0d2f3b6e8a11";
  save(message(id, 1, 100), 7);
  const QString copy = files_->importBytes(7, QString::fromLatin1(id), "bytes", u"voice.m4a"_s);
  runAsync([s = store_, id]() { return s->remove(8, QString::fromLatin1(id)); });
  EXPECT_TRUE(runAsync([d = dao_, id]() { return d->getById(QString::fromLatin1(id)); }).has_value());
  EXPECT_TRUE(QFileInfo::exists(copy));

  runAsync([s = store_, id]() { return s->remove(7, QString::fromLatin1(id)); });
  EXPECT_FALSE(runAsync([d = dao_, id]() { return d->getById(QString::fromLatin1(id)); }).has_value());
  EXPECT_FALSE(QFileInfo::exists(copy));
  EXPECT_FALSE(QFileInfo::exists(files_->folderFor(7, QString::fromLatin1(id))));
}

}  // namespace
}  // namespace halvoren
