#include "app/core/storage/db/daos/groups/workspace_members_dao.h"

#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/search_query.h"
#include "foundation/sql/sql_list_param.h"

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;
using foundation::SqlExpr;

namespace {

const QString kListOrder = u"lower(first_name) ASC, lower(last_name) ASC, user_id ASC"_s;

// The names with "ё"/"Ё" folded to "е"/"Е", as the tokens are: a name stored with "ё" is then found by a
// query typed with either letter.
const QStringList kSearchedColumns = {u"replace(replace(first_name, 'ё', 'е'), 'Ё', 'Е')"_s,
                                      u"replace(replace(last_name, 'ё', 'е'), 'Ё', 'Е')"_s};

}  // namespace

WorkspaceMembersDao::WorkspaceMembersDao(AppDatabase& database, SearchQueryTokens searchQueryTokens)
    : database_(&database), searchQueryTokens_(std::move(searchQueryTokens)) {}

// ---- statements ----

QList<WorkspaceMemberEntity> WorkspaceMembersDao::workspaceSync(SqlConnection& c,
                                                                const QString& workspaceId) const {
  return c.selectRows(database_->appWorkspaceMembers(), SqlExpr(u"workspace_id = ?"_s, {workspaceId}),
                      kListOrder);
}

QList<WorkspaceMemberEntity> WorkspaceMembersDao::searchTokensSync(SqlConnection& c,
                                                                   const QString& workspaceId,
                                                                   const QStringList& tokens) const {
  if (tokens.isEmpty()) return {};
  return c.selectRows(
      database_->appWorkspaceMembers(),
      SqlExpr(u"workspace_id = ?"_s, {workspaceId}) && searchContainsAllTokens(kSearchedColumns, tokens),
      kListOrder, kSearchLimit);
}

void WorkspaceMembersDao::reconcileSync(SqlConnection& c, const QString& workspaceId,
                                        const QList<AppWorkspaceMembersCompanion>& rows,
                                        const QList<qint64>& keep) const {
  const auto& table = database_->appWorkspaceMembers();
  c.transaction([&] {
    QList<qint64> userIds = keep;
    userIds.reserve(keep.size() + rows.size());
    for (AppWorkspaceMembersCompanion row : rows) {
      row.workspaceId = workspaceId;  // other workspaces are never touched
      if (row.userId.value()) userIds.append(*row.userId.value());
      c.upsert(table, row);
    }
    SqlExpr stale(u"workspace_id = ?"_s, {workspaceId});
    if (!userIds.isEmpty())
      stale = stale &&
              SqlExpr(u"user_id NOT IN (SELECT value FROM json_each(?))"_s, {foundation::listParam(userIds)});
    c.deleteWhere(table, stale);
  });
}

void WorkspaceMembersDao::upsertAllSync(SqlConnection& c,
                                        const QList<AppWorkspaceMembersCompanion>& rows) const {
  const auto& table = database_->appWorkspaceMembers();
  c.transaction([&] {
    for (const auto& row : rows) c.upsert(table, row);
  });
}

QList<WorkspaceMemberEntity> WorkspaceMembersDao::getAllSync(SqlConnection& c) const {
  return c.selectRows(database_->appWorkspaceMembers());
}

qint64 WorkspaceMembersDao::clearAllSync(SqlConnection& c) const {
  return c.deleteWhere(database_->appWorkspaceMembers());
}

// ---- awaitable forms: each job holds a copy of this value, never a pointer to it ----

foundation::Stream<QList<WorkspaceMemberEntity>> WorkspaceMembersDao::watchWorkspace(
    QString workspaceId) const {
  auto query = [dao = *this, workspaceId](SqlConnection& c) { return dao.workspaceSync(c, workspaceId); };
  return database_->watch({u"workspace_members"_s}, query);
}

QCoro::Task<QList<WorkspaceMemberEntity>> WorkspaceMembersDao::searchMembers(QString workspaceId,
                                                                             QString query) const {
  const QStringList tokens = searchQueryTokens_(query);
  if (tokens.isEmpty()) co_return QList<WorkspaceMemberEntity>();
  auto job = [dao = *this, workspaceId, tokens](SqlConnection& c) {
    return dao.searchTokensSync(c, workspaceId, tokens);
  };
  co_return co_await database_->run(job);
}

QCoro::Task<bool> WorkspaceMembersDao::reconcile(QString workspaceId,
                                                 QList<AppWorkspaceMembersCompanion> rows, WriteTicket ticket,
                                                 QList<qint64> keep) const {
  auto job = [dao = *this, workspaceId, rows = std::move(rows), keep = std::move(keep)](SqlConnection& c) {
    dao.reconcileSync(c, workspaceId, rows, keep);
  };
  co_return co_await database_->runFor(ticket, job);
}

QCoro::Task<bool> WorkspaceMembersDao::upsertAll(QList<AppWorkspaceMembersCompanion> rows,
                                                 WriteTicket ticket) const {
  auto job = [dao = *this, rows = std::move(rows)](SqlConnection& c) { dao.upsertAllSync(c, rows); };
  co_return co_await database_->runFor(ticket, job);
}

QCoro::Task<QList<WorkspaceMemberEntity>> WorkspaceMembersDao::getAll() const {
  auto job = [dao = *this](SqlConnection& c) { return dao.getAllSync(c); };
  co_return co_await database_->run(job);
}

WriteTicket WorkspaceMembersDao::ticket() const { return database_->writeGate().ticket(); }

QCoro::Task<qint64> WorkspaceMembersDao::clearAll() const {
  auto job = [dao = *this](SqlConnection& c) { return dao.clearAllSync(c); };
  co_return co_await database_->run(job);
}

}  // namespace halvoren
