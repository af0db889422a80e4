#include "app/core/storage/db/daos/groups/ministries_dao.h"

#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/daos/groups/workspace_list_statements.h"

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;
namespace {
using Statements = WorkspaceListStatements<AppMinistries>;
}  // namespace

MinistriesDao::MinistriesDao(AppDatabase& database) : database_(&database) {}

QList<MinistryEntity> MinistriesDao::workspaceSync(SqlConnection& c, const QString& workspaceId) const {
  return Statements::workspace(c, database_->appMinistries(), workspaceId);
}

QList<MinistryEntity> MinistriesDao::searchMinistriesSync(SqlConnection& c, const QString& workspaceId,
                                                          const QString& query) const {
  return Statements::search(c, database_->appMinistries(), workspaceId, query);
}

void MinistriesDao::reconcileSync(SqlConnection& c, const QString& workspaceId,
                                  const QList<AppMinistriesCompanion>& rows,
                                  const QList<qint64>& keep) const {
  Statements::reconcile(c, database_->appMinistries(), workspaceId, rows, keep);
}

void MinistriesDao::upsertAllSync(SqlConnection& c, const QString& workspaceId,
                                  const QList<AppMinistriesCompanion>& rows) const {
  Statements::upsertAll(c, database_->appMinistries(), workspaceId, rows);
}

void MinistriesDao::clearAllSync(SqlConnection& c) const { c.deleteWhere(database_->appMinistries()); }

// ---- awaitable forms: each job holds a copy of this value, never a pointer to it ----

foundation::Stream<QList<MinistryEntity>> MinistriesDao::watchWorkspace(QString workspaceId) const {
  auto query = [dao = *this, workspaceId](SqlConnection& c) { return dao.workspaceSync(c, workspaceId); };
  return database_->watch({u"ministries"_s}, query);
}

QCoro::Task<QList<MinistryEntity>> MinistriesDao::getWorkspace(QString workspaceId) const {
  auto job = [dao = *this, workspaceId](SqlConnection& c) { return dao.workspaceSync(c, workspaceId); };
  co_return co_await database_->run(job);
}

QCoro::Task<QList<MinistryEntity>> MinistriesDao::searchMinistries(QString workspaceId, QString query) const {
  if (query.trimmed().isEmpty()) co_return QList<MinistryEntity>();
  auto job = [dao = *this, workspaceId, query](SqlConnection& c) {
    return dao.searchMinistriesSync(c, workspaceId, query);
  };
  co_return co_await database_->run(job);
}

QCoro::Task<bool> MinistriesDao::reconcile(QString workspaceId, QList<AppMinistriesCompanion> rows,
                                           WriteTicket ticket, QList<qint64> keep) const {
  auto job = [dao = *this, workspaceId, rows = std::move(rows), keep = std::move(keep)](SqlConnection& c) {
    dao.reconcileSync(c, workspaceId, rows, keep);
  };
  co_return co_await database_->runFor(ticket, job);
}

QCoro::Task<bool> MinistriesDao::upsertAll(QString workspaceId, QList<AppMinistriesCompanion> rows,
                                           WriteTicket ticket) const {
  auto job = [dao = *this, workspaceId, rows = std::move(rows)](SqlConnection& c) {
    dao.upsertAllSync(c, workspaceId, rows);
  };
  co_return co_await database_->runFor(ticket, job);
}

WriteTicket MinistriesDao::ticket() const { return database_->writeGate().ticket(); }

QCoro::Task<> MinistriesDao::clearAll() const {
  auto job = [dao = *this](SqlConnection& c) { dao.clearAllSync(c); };
  co_await database_->run(job);
}

}  // namespace halvoren
