#include "app/core/storage/db/daos/tasks/task_ops_dao.h"
#include "app/core/storage/db/app_database.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;
using foundation::SqlExpr;
using foundation::SqlValue;

// Enqueue times only tie across runs; the op id then decides.
const QString kQueueOrder = u"created_at_ms, op_id"_s;

SqlExpr inWorkspace(const QString& workspaceId) {
  return SqlExpr(u"workspace_id = ?"_s, {SqlValue(workspaceId)});
}
SqlExpr byId(const QString& opId) { return SqlExpr(u"op_id = ?"_s, {SqlValue(opId)}); }

QList<TaskOpEntity> allOps(SqlConnection& c, const AppDatabaseTables& t, const QString& workspaceId) {
  return c.selectRows(t.appTaskOps(), inWorkspace(workspaceId), kQueueOrder);
}

}  // namespace

TaskOpsDao::TaskOpsDao(std::shared_ptr<AppDatabase> db) : db_(std::move(db)), tables_(db_.get()) {}

void TaskOpsDao::insertOpSync(SqlConnection& c, const AppTaskOpsCompanion& op) const {
  c.insert(tables_->appTaskOps(), op);
}

QCoro::Task<> TaskOpsDao::insertOp(AppTaskOpsCompanion op) const {
  auto job = [dao = *this, op](SqlConnection& c) { dao.insertOpSync(c, op); };
  return db_->run(job);
}

QList<TaskOpEntity> TaskOpsDao::pendingOpsSync(SqlConnection& c, const QString& workspaceId,
                                               const QString& ownerUserId) const {
  return c.selectRows(tables_->appTaskOps(),
                      inWorkspace(workspaceId) && SqlExpr(u"status = ? AND owner_user_id = ?"_s,
                                                          {SqlValue(pendingStatus), SqlValue(ownerUserId)}),
                      kQueueOrder);
}

QCoro::Task<QList<TaskOpEntity>> TaskOpsDao::pendingOps(QString workspaceId, QString ownerUserId) const {
  auto job = [dao = *this, workspaceId, ownerUserId](SqlConnection& c) {
    return dao.pendingOpsSync(c, workspaceId, ownerUserId);
  };
  return db_->run(job);
}

QList<TaskOpEntity> TaskOpsDao::opsOfSync(SqlConnection& c, const QString& workspaceId,
                                          const QString& taskLocalKey) const {
  return c.selectRows(tables_->appTaskOps(),
                      inWorkspace(workspaceId) && SqlExpr(u"task_local_key = ?"_s, {SqlValue(taskLocalKey)}),
                      kQueueOrder);
}

QCoro::Task<QList<TaskOpEntity>> TaskOpsDao::opsOf(QString workspaceId, QString taskLocalKey) const {
  auto job = [dao = *this, workspaceId, taskLocalKey](SqlConnection& c) {
    return dao.opsOfSync(c, workspaceId, taskLocalKey);
  };
  return db_->run(job);
}

foundation::Stream<QList<TaskOpEntity>> TaskOpsDao::watchOps(QString workspaceId) const {
  auto query = [t = tables_, workspaceId](SqlConnection& c) { return allOps(c, *t, workspaceId); };
  return db_->watch({u"task_ops"_s}, query);
}

std::optional<TaskOpEntity> TaskOpsDao::opByIdSync(SqlConnection& c, const QString& opId) const {
  const auto rows = c.selectRows(tables_->appTaskOps(), byId(opId));
  if (rows.isEmpty()) return std::nullopt;
  return rows.first();
}

QCoro::Task<std::optional<TaskOpEntity>> TaskOpsDao::opById(QString opId) const {
  auto job = [dao = *this, opId](SqlConnection& c) { return dao.opByIdSync(c, opId); };
  return db_->run(job);
}

QSet<QString> TaskOpsDao::failedTaskKeysSync(SqlConnection& c, const QString& workspaceId) const {
  QSet<QString> keys;
  for (const auto& row :
       c.select(u"SELECT DISTINCT task_local_key FROM task_ops WHERE workspace_id = ? AND status = ?"_s,
                {SqlValue(workspaceId), SqlValue(failedStatus)})) {
    keys.insert(row.at(0).toText());
  }
  return keys;
}

QCoro::Task<QSet<QString>> TaskOpsDao::failedTaskKeys(QString workspaceId) const {
  auto job = [dao = *this, workspaceId](SqlConnection& c) { return dao.failedTaskKeysSync(c, workspaceId); };
  return db_->run(job);
}

qint64 TaskOpsDao::markFailedSync(SqlConnection& c, const QString& opId,
                                  const std::optional<QString>& errorCode) const {
  return c.update(
      tables_->appTaskOps(),
      AppTaskOpsCompanion{.status = failedStatus,
                          .lastErrorCode = foundation::ColumnValue<QString>::ofNullable(errorCode)},
      byId(opId));
}

QCoro::Task<qint64> TaskOpsDao::markFailed(QString opId, std::optional<QString> errorCode) const {
  auto job = [dao = *this, opId, errorCode](SqlConnection& c) {
    return dao.markFailedSync(c, opId, errorCode);
  };
  return db_->run(job);
}

qint64 TaskOpsDao::markPendingSync(SqlConnection& c, const QString& opId) const {
  return c.update(tables_->appTaskOps(),
                  AppTaskOpsCompanion{.status = pendingStatus, .lastErrorCode = std::nullopt}, byId(opId));
}

QCoro::Task<qint64> TaskOpsDao::markPending(QString opId) const {
  auto job = [dao = *this, opId](SqlConnection& c) { return dao.markPendingSync(c, opId); };
  return db_->run(job);
}

qint64 TaskOpsDao::incrementAttemptsSync(SqlConnection& c, const QString& opId) const {
  return c.execute(u"UPDATE task_ops SET attempts = attempts + 1 WHERE op_id = ?"_s, {SqlValue(opId)});
}

QCoro::Task<qint64> TaskOpsDao::incrementAttempts(QString opId) const {
  auto job = [dao = *this, opId](SqlConnection& c) { return dao.incrementAttemptsSync(c, opId); };
  return db_->run(job);
}

qint64 TaskOpsDao::rewritePayloadSync(SqlConnection& c, const QString& opId, const QString& payload) const {
  return c.update(tables_->appTaskOps(), AppTaskOpsCompanion{.payload = payload}, byId(opId));
}

qint64 TaskOpsDao::deleteOpSync(SqlConnection& c, const QString& opId) const {
  return c.deleteWhere(tables_->appTaskOps(), byId(opId));
}

QCoro::Task<qint64> TaskOpsDao::deleteOp(QString opId) const {
  auto job = [dao = *this, opId](SqlConnection& c) { return dao.deleteOpSync(c, opId); };
  return db_->run(job);
}

qint64 TaskOpsDao::deleteOpsOfTaskSync(SqlConnection& c, const QString& workspaceId,
                                       const QString& taskLocalKey) const {
  return c.deleteWhere(tables_->appTaskOps(), inWorkspace(workspaceId) &&
                                                  SqlExpr(u"task_local_key = ?"_s, {SqlValue(taskLocalKey)}));
}

QCoro::Task<qint64> TaskOpsDao::deleteOpsOfTask(QString workspaceId, QString taskLocalKey) const {
  auto job = [dao = *this, workspaceId, taskLocalKey](SqlConnection& c) {
    return dao.deleteOpsOfTaskSync(c, workspaceId, taskLocalKey);
  };
  return db_->run(job);
}

qint64 TaskOpsDao::clearAllSync(SqlConnection& c) const { return c.deleteWhere(tables_->appTaskOps()); }

QCoro::Task<qint64> TaskOpsDao::clearAll() const {
  auto job = [dao = *this](SqlConnection& c) { return dao.clearAllSync(c); };
  return db_->run(job);
}

}  // namespace halvoren
