// SmallGroupsDao: the local cache of a workspace's small groups (table "small_groups"), shown at once and
// offline and replaced by the server's list after each synchronisation. Each row holds the server's object as
// JSON in `payload`.
//
//   SmallGroupsDao dao(*db);
//   co_await dao.reconcile(workspaceId, rows);                  // one transaction; other workspaces
//   untouched Subscription s = dao.watchWorkspace(workspaceId).listen([](const QList<SmallGroupEntity>& rows)
//   { … });
//
// List order: pinned first, then lower(name), then id. Each operation has a `…Sync` form taking the worker's
// SqlConnection, for composing inside a caller's transaction. A small copyable value (the database by
// pointer); keeps no state and catches nothing. Awaitable forms on the UI thread; the database must outlive
// every call.
#pragma once

#include "app/core/storage/db/tables/app_small_groups.h"
#include "app/core/storage/db/write_gate.h"

#include "foundation/reactive/stream.h"

#include "foundation/async/task.h"
#include "foundation/sql/sql_connection.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace halvoren {

class AppDatabase;

class SmallGroupsDao {
 public:
  explicit SmallGroupsDao(AppDatabase& database);

  foundation::Stream<QList<SmallGroupEntity>> watchWorkspace(QString workspaceId) const;
  // At most 20 of the workspace's rows whose name contains the trimmed query, ignoring case; none for a blank
  // query.
  QCoro::Task<QList<SmallGroupEntity>> searchGroups(QString workspaceId, QString query) const;
  // Replaces the workspace's rows by `rows` (written into that workspace) in one transaction.
  // The rows with an id in `keep` (listed by an earlier pass of the same listing) stay too.
  // The writes cache what the server answered: each takes the ticket its work began with and writes nothing
  // (false) once that session has ended (AppDatabase::runFor).
  QCoro::Task<bool> reconcile(QString workspaceId, QList<AppSmallGroupsCompanion> rows, WriteTicket ticket,
                              QList<qint64> keep = {}) const;
  // Writes `rows` into the workspace in one transaction (insert, or update the row with the same id) and
  // removes nothing: for a listing known to be incomplete.
  QCoro::Task<bool> upsertAll(QString workspaceId, QList<AppSmallGroupsCompanion> rows,
                              WriteTicket ticket) const;
  QCoro::Task<> clearAll() const;

  // The ticket of work beginning now.
  WriteTicket ticket() const;

  QList<SmallGroupEntity> workspaceSync(foundation::SqlConnection& c, const QString& workspaceId) const;
  QList<SmallGroupEntity> searchGroupsSync(foundation::SqlConnection& c, const QString& workspaceId,
                                           const QString& query) const;
  void reconcileSync(foundation::SqlConnection& c, const QString& workspaceId,
                     const QList<AppSmallGroupsCompanion>& rows, const QList<qint64>& keep = {}) const;
  void upsertAllSync(foundation::SqlConnection& c, const QString& workspaceId,
                     const QList<AppSmallGroupsCompanion>& rows) const;
  void clearAllSync(foundation::SqlConnection& c) const;

 private:
  AppDatabase* database_;
};

}  // namespace halvoren
