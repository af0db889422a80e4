// IdeasDao: the ideas the client has fetched (`ideas`), as the server's JSON, so the idea board opens at
// once.
//
//   co_await ideas->upsertAll({AppIdeasCompanion::insert(createdAtMs, json, {.id = 12, .syncedAtMs = now})},
//                             ticketTakenBeforeTheRequest);
//   Subscription s = ideas->watchAll().listen([](const QList<IdeaEntity>& rows) { … });   // newest first
//
// Stateless; catches nothing. The *Sync members run on the database worker inside a caller's closure; the
// awaitable ones are UI-thread only. The object must outlive the calls it serves.
#pragma once

#include "app/core/storage/db/tables/app_ideas.h"
#include "app/core/storage/db/write_gate.h"

#include "foundation/reactive/stream.h"
#include "foundation/sql/sql_connection.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <memory>

namespace halvoren {

class AppDatabase;

class IdeasDao {
 public:
  explicit IdeasDao(std::shared_ptr<AppDatabase> database);

  // Inserts each row or, when its id exists, overwrites the columns it supplies; one transaction.
  void upsertAllSync(foundation::SqlConnection& c, const QList<AppIdeasCompanion>& rows) const;
  // `created_at_ms` descending, then `id` descending.
  QList<IdeaEntity> getAllSync(foundation::SqlConnection& c) const;
  void clearAllSync(foundation::SqlConnection& c) const;

  // Caches what the server answered: takes the ticket its work began with and writes nothing (false) once
  // that session has ended (AppDatabase::runFor).
  QCoro::Task<bool> upsertAll(QList<AppIdeasCompanion> rows, WriteTicket ticket);
  QCoro::Task<> clearAll();

  // The ticket of work beginning now.
  WriteTicket ticket() const;
  // Every idea on listen and after each committed write to `ideas`. One listener per stream.
  foundation::Stream<QList<IdeaEntity>> watchAll();

 private:
  std::shared_ptr<AppDatabase> database_;
};

}  // namespace halvoren
