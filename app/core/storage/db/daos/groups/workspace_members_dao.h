// WorkspaceMembersDao: the local mirror of each workspace's members (table "workspace_members") for member
// lists, people pickers, author names and the people search, at once and offline. Each row holds the server's
// member object as JSON in `payload` beside the names that order and search need.
//
//   WorkspaceMembersDao dao(*db, searchQueryTokens);
//   co_await dao.reconcile(workspaceId, allMembers);            // one transaction; other workspaces
//   untouched co_await dao.upsertAll(searchResults);                      // adds or refreshes, removes
//   nothing auto hits = co_await dao.searchMembers(workspaceId, u"ivan pet"_s);
//
// List order: lower(first_name), lower(last_name) (no last name first), user_id. Each operation has a `…Sync`
// form taking the worker's SqlConnection, for composing inside a caller's transaction. A small copyable value
// (the database by pointer and the tokenizer); keeps no state and catches nothing. Awaitable forms on the UI
// thread; the database must outlive every call.
#pragma once

#include "app/core/storage/db/tables/app_workspace_members.h"
#include "app/core/storage/db/write_gate.h"

#include "foundation/reactive/stream.h"

#include "foundation/async/task.h"
#include "foundation/sql/sql_connection.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace halvoren {

class AppDatabase;

class WorkspaceMembersDao {
 public:
  static constexpr int kSearchLimit = 20;

  // The app shell's search tokens of a query (trimmed, lower-cased, "ё" folded to "е", split on white space,
  // at most 3); must be a pure function.
  using SearchQueryTokens = std::function<QStringList(const QString& query)>;

  WorkspaceMembersDao(AppDatabase& database, SearchQueryTokens searchQueryTokens);

  foundation::Stream<QList<WorkspaceMemberEntity>> watchWorkspace(QString workspaceId) const;
  // At most 20 of the workspace's members in list order in which every token is in the first or the last
  // name.
  QCoro::Task<QList<WorkspaceMemberEntity>> searchMembers(QString workspaceId, QString query) const;
  // Replaces the workspace's rows by `rows` (written into that workspace) in one transaction; the rows of the
  // users in `keep` (listed by an earlier pass of the same listing) stay too.
  // The writes cache what the server answered: each takes the ticket its work began with and writes nothing
  // (false) once that session has ended (AppDatabase::runFor).
  QCoro::Task<bool> reconcile(QString workspaceId, QList<AppWorkspaceMembersCompanion> rows,
                              WriteTicket ticket, QList<qint64> keep = {}) const;
  QCoro::Task<bool> upsertAll(QList<AppWorkspaceMembersCompanion> rows, WriteTicket ticket) const;
  // Every row of every workspace, in no particular order.
  QCoro::Task<QList<WorkspaceMemberEntity>> getAll() const;
  QCoro::Task<qint64> clearAll() const;

  // The ticket of work beginning now.
  WriteTicket ticket() const;

  QList<WorkspaceMemberEntity> workspaceSync(foundation::SqlConnection& c, const QString& workspaceId) const;
  QList<WorkspaceMemberEntity> searchTokensSync(foundation::SqlConnection& c, const QString& workspaceId,
                                                const QStringList& tokens) const;
  void reconcileSync(foundation::SqlConnection& c, const QString& workspaceId,
                     const QList<AppWorkspaceMembersCompanion>& rows, const QList<qint64>& keep = {}) const;
  void upsertAllSync(foundation::SqlConnection& c, const QList<AppWorkspaceMembersCompanion>& rows) const;
  QList<WorkspaceMemberEntity> getAllSync(foundation::SqlConnection& c) const;
  qint64 clearAllSync(foundation::SqlConnection& c) const;

 private:
  AppDatabase* database_;
  SearchQueryTokens searchQueryTokens_;
};

}  // namespace halvoren
