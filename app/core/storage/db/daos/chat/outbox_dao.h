// OutboxDao: the storage of the message outbox (`outbox_messages`) — every outgoing chat message, as the
// outbox's JSON, from the moment it is composed until the server has it, across restarts and lost networks.
//
//   auto row = AppOutboxMessagesCompanion::insert(localId, chatId, nowMs, json, {.ownerUserId = u"7"_s});
//   co_await outbox->upsert(row);                                   // status takes its default, "pending"
//   for (const OutboxMessageEntity& row : co_await outbox->getPending(7)) { … send, then deleteById … }
//   co_await outbox->setStatus(localId, u"failed"_s, json);
//
// A row belongs to the user who composed it (`owner_user_id`, decimal text) and is drained only for that
// user: getPending never returns a row of another user, nor a row without an owner. Stateless; catches
// nothing. The *Sync members run on the database worker inside a caller's closure; the awaitable ones are
// UI-thread only. The object must outlive the calls it serves.
#pragma once

#include "app/core/storage/db/tables/app_outbox_messages.h"

#include "foundation/sql/sql_connection.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <memory>
#include <optional>

namespace halvoren {

class AppDatabase;

class OutboxDao {
 public:
  static inline const QString kPending = QStringLiteral("pending");
  static inline const QString kFailed = QStringLiteral("failed");

  explicit OutboxDao(std::shared_ptr<AppDatabase> database);

  // Inserts the row or, when its local id exists, overwrites the columns the row supplies.
  void upsertSync(foundation::SqlConnection& c, const AppOutboxMessagesCompanion& row) const;
  std::optional<OutboxMessageEntity> getByIdSync(foundation::SqlConnection& c, const QString& localId) const;
  void deleteByIdSync(foundation::SqlConnection& c, const QString& localId) const;
  // Status and payload together, in one statement; nothing happens for an absent local id.
  void setStatusSync(foundation::SqlConnection& c, const QString& localId, const QString& status,
                     const QString& payload) const;
  void updatePayloadSync(foundation::SqlConnection& c, const QString& localId, const QString& payload) const;
  // The pending rows owned by `userId`, oldest first.
  QList<OutboxMessageEntity> getPendingSync(foundation::SqlConnection& c, qint64 userId) const;
  // Every row of the chat, whatever its status and owner, oldest first.
  QList<OutboxMessageEntity> getByChatSync(foundation::SqlConnection& c, qint64 chatId) const;
  void clearAllSync(foundation::SqlConnection& c) const;

  QCoro::Task<> upsert(AppOutboxMessagesCompanion row);
  QCoro::Task<std::optional<OutboxMessageEntity>> getById(QString localId);
  QCoro::Task<> deleteById(QString localId);
  QCoro::Task<> setStatus(QString localId, QString status, QString payload);
  QCoro::Task<> updatePayload(QString localId, QString payload);
  QCoro::Task<QList<OutboxMessageEntity>> getPending(qint64 userId);
  QCoro::Task<QList<OutboxMessageEntity>> getByChat(qint64 chatId);
  QCoro::Task<> clearAll();

 private:
  std::shared_ptr<AppDatabase> database_;
};

}  // namespace halvoren
