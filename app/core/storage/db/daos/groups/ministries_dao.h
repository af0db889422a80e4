// MinistriesDao: the local cache of a workspace's ministries (table "ministries"), shown at once and offline
// and replaced by the server's list after each synchronisation. Each row holds the server's object as JSON in
// `payload`.
//
//   MinistriesDao dao(*db);
//   co_await dao.reconcile(workspaceId, rows);                  // one transaction; other workspaces
//   untouched Subscription s = dao.watchWorkspace(workspaceId).listen([](const QList<MinistryEntity>& rows) {
//   … });
//
// List order: pinned first, then lower(name), then id. Each operation has a `…Sync` form taking the worker's
// SqlConnection, for composing inside a caller's transaction. A small copyable value (the database by
// pointer); keeps no state and catches nothing. Awaitable forms on the UI thread; the database must outlive
// every call.
#pragma once

#include "app/core/storage/db/tables/app_ministries.h"
#include "app/core/storage/db/write_gate.h"

#include "foundation/reactive/stream.h"

#include "foundation/async/task.h"
#include "foundation/sql/sql_connection.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace halvoren {

class AppDatabase;

class MinistriesDao {
 public:
  explicit MinistriesDao(AppDatabase& database);

  foundation::Stream<QList<MinistryEntity>> watchWorkspace(QString workspaceId) const;
  QCoro::Task<QList<MinistryEntity>> getWorkspace(QString workspaceId) const;
  // At most 20 of the workspace's rows whose name contains the trimmed query, ignoring case; none for a blank
  // query.
  QCoro::Task<QList<MinistryEntity>> searchMinistries(QString workspaceId, QString query) const;
  // Replaces the workspace's rows by `rows` (written into that workspace) in one transaction.
  // The rows with an id in `keep` (listed by an earlier pass of the same listing) stay too.
  // The writes cache what the server answered: each takes the ticket its work began with and writes nothing
  // (false) once that session has ended (AppDatabase::runFor).
  QCoro::Task<bool> reconcile(QString workspaceId, QList<AppMinistriesCompanion> rows, WriteTicket ticket,
                              QList<qint64> keep = {}) const;
  // Like reconcile, without removing the rows it was not given (a listing known to be partial).
  QCoro::Task<bool> upsertAll(QString workspaceId, QList<AppMinistriesCompanion> rows,
                              WriteTicket ticket) const;
  QCoro::Task<> clearAll() const;

  // The ticket of work beginning now.
  WriteTicket ticket() const;

  QList<MinistryEntity> workspaceSync(foundation::SqlConnection& c, const QString& workspaceId) const;
  QList<MinistryEntity> searchMinistriesSync(foundation::SqlConnection& c, const QString& workspaceId,
                                             const QString& query) const;
  void reconcileSync(foundation::SqlConnection& c, const QString& workspaceId,
                     const QList<AppMinistriesCompanion>& rows, const QList<qint64>& keep = {}) const;
  void upsertAllSync(foundation::SqlConnection& c, const QString& workspaceId,
                     const QList<AppMinistriesCompanion>& rows) const;
  void clearAllSync(foundation::SqlConnection& c) const;

 private:
  AppDatabase* database_;
};

}  // namespace halvoren
