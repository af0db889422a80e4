// ChatsDao: the cached first page of the chat list — one row per chat in `chats`, holding the server's list
// item as JSON beside its list time. Shown at once (also offline) and replaced by each fresh first page.
//
//   auto chats = container.read(chatsDaoProvider);
//   co_await chats->reconcile(firstPageRows);                 // the table becomes exactly these rows
//   Subscription s = chats->watchAll().listen([](const QList<ChatListEntity>& rows) { … });
//
// Rows come newest first: `last_message_at_ms` descending, then `id` descending, rows without a time last.
// Stateless; catches nothing. The *Sync members run on the database worker inside a caller's closure; the
// awaitable ones are UI-thread only. The object must outlive the calls it serves.
#pragma once

#include "app/core/storage/db/tables/app_chats.h"
#include "app/core/storage/db/write_gate.h"

#include "foundation/reactive/stream.h"
#include "foundation/sql/sql_connection.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <memory>

namespace halvoren {

class AppDatabase;

class ChatsDao {
 public:
  explicit ChatsDao(std::shared_ptr<AppDatabase> database);

  QList<ChatListEntity> getAllSync(foundation::SqlConnection& c) const;
  // The first `count` rows in list order, then those of `alsoIds` that come after them (in list order).
  QList<ChatListEntity> getFirstSync(foundation::SqlConnection& c, qint64 count,
                                     const QList<qint64>& alsoIds) const;
  // Inserts each row or, when its id exists, overwrites the columns the row supplies; one transaction.
  void upsertAllSync(foundation::SqlConnection& c, const QList<AppChatsCompanion>& rows) const;
  // One transaction: each row written whole (replacing a row with its id), then every other row deleted.
  // An empty list empties the table.
  void reconcileSync(foundation::SqlConnection& c, const QList<AppChatsCompanion>& rows) const;
  void clearAllSync(foundation::SqlConnection& c) const;

  QCoro::Task<QList<ChatListEntity>> getAll();
  // The writes cache what the server answered: each takes the ticket its work began with and writes
  // nothing (false) once that session has ended (AppDatabase::runFor).
  QCoro::Task<bool> upsertAll(QList<AppChatsCompanion> rows, WriteTicket ticket);
  QCoro::Task<bool> reconcile(QList<AppChatsCompanion> rows, WriteTicket ticket);
  QCoro::Task<> clearAll();
  // Every row on listen and after each committed write to `chats`. One listener per stream.
  foundation::Stream<QList<ChatListEntity>> watchAll();

  // The ticket of work beginning now.
  WriteTicket ticket() const;

  // For a read that also decodes the rows on the database's worker (Database::run with getAllSync).
  const std::shared_ptr<AppDatabase>& database() const { return database_; }

 private:
  std::shared_ptr<AppDatabase> database_;
};

}  // namespace halvoren
