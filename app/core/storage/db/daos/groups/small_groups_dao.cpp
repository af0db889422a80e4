#include "app/core/storage/db/daos/groups/small_groups_dao.h"

#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/daos/groups/workspace_list_statements.h"

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;
namespace {
using SmallGroupStatements = WorkspaceListStatements<AppSmallGroups>;
}  // namespace

SmallGroupsDao::SmallGroupsDao(AppDatabase& database) : database_(&database) {}

QList<SmallGroupEntity> SmallGroupsDao::workspaceSync(SqlConnection& c, const QString& workspaceId) const {
  return SmallGroupStatements::workspace(c, database_->appSmallGroups(), workspaceId);
}

QList<SmallGroupEntity> SmallGroupsDao::searchGroupsSync(SqlConnection& c, const QString& workspaceId,
                                                         const QString& query) const {
  return SmallGroupStatements::search(c, database_->appSmallGroups(), workspaceId, query);
}

void SmallGroupsDao::reconcileSync(SqlConnection& c, const QString& workspaceId,
                                   const QList<AppSmallGroupsCompanion>& rows,
                                   const QList<qint64>& keep) const {
  SmallGroupStatements::reconcile(c, database_->appSmallGroups(), workspaceId, rows, keep);
}

void SmallGroupsDao::upsertAllSync(SqlConnection& c, const QString& workspaceId,
                                   const QList<AppSmallGroupsCompanion>& rows) const {
  SmallGroupStatements::upsertAll(c, database_->appSmallGroups(), workspaceId, rows);
}

void SmallGroupsDao::clearAllSync(SqlConnection& c) const { c.deleteWhere(database_->appSmallGroups()); }

// ---- awaitable forms: each job holds a copy of this value, never a pointer to it ----

foundation::Stream<QList<SmallGroupEntity>> SmallGroupsDao::watchWorkspace(QString workspaceId) const {
  auto query = [dao = *this, workspaceId](SqlConnection& c) { return dao.workspaceSync(c, workspaceId); };
  return database_->watch({u"small_groups"_s}, query);
}

QCoro::Task<QList<SmallGroupEntity>> SmallGroupsDao::searchGroups(QString workspaceId, QString query) const {
  if (query.trimmed().isEmpty()) co_return QList<SmallGroupEntity>();
  auto job = [dao = *this, workspaceId, query](SqlConnection& c) {
    return dao.searchGroupsSync(c, workspaceId, query);
  };
  co_return co_await database_->run(job);
}

QCoro::Task<bool> SmallGroupsDao::reconcile(QString workspaceId, QList<AppSmallGroupsCompanion> rows,
                                            WriteTicket ticket, QList<qint64> keep) const {
  auto job = [dao = *this, workspaceId, rows = std::move(rows), keep = std::move(keep)](SqlConnection& c) {
    dao.reconcileSync(c, workspaceId, rows, keep);
  };
  co_return co_await database_->runFor(ticket, job);
}

QCoro::Task<bool> SmallGroupsDao::upsertAll(QString workspaceId, QList<AppSmallGroupsCompanion> rows,
                                            WriteTicket ticket) const {
  auto job = [dao = *this, workspaceId, rows = std::move(rows)](SqlConnection& c) {
    dao.upsertAllSync(c, workspaceId, rows);
  };
  co_return co_await database_->runFor(ticket, job);
}

WriteTicket SmallGroupsDao::ticket() const { return database_->writeGate().ticket(); }

QCoro::Task<> SmallGroupsDao::clearAll() const {
  auto job = [dao = *this](SqlConnection& c) { dao.clearAllSync(c); };
  co_await database_->run(job);
}

}  // namespace halvoren
