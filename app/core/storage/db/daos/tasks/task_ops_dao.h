// TaskOpsDao: the queue of task operations (`task_ops`) — each change the user made to a task, waiting to be
// sent to the server in queue order (enqueue time, then op id). An operation is "pending" until the server
// accepts it (deleted) or refuses it ("failed", kept for the user to retry or cancel).
//
//   for (const TaskOpEntity& op : co_await opsDao->pendingOps(u"7"_s, currentUserId)) { … }
//   co_await opsDao->markFailed(op.opId, u"TASK.FORBIDDEN"_s);
//   // queued in the transaction of its local change (on the worker):
//   auto queue = [ops = opsDao.get(), row](SqlConnection& c) { ops->insertOpSync(c, row); };
//   co_await db->run(queue);
//
// Nothing is caught: a duplicate op id, a closed database reach the caller; updates and deletes of an unknown
// op id report 0 rows. The ...Sync forms take a SqlConnection and run on the worker inside a caller's closure
// (the processor queues an operation in the transaction of its local change). Stateless; the object must
// outlive the calls it starts; watch streams may outlive it.
#pragma once

#include "app/core/storage/db/tables/app_task_ops.h"

#include "foundation/reactive/stream.h"
#include "foundation/sql/sql_connection.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class AppDatabase;
class AppDatabaseTables;

class TaskOpsDao {
 public:
  static inline const QString pendingStatus = QStringLiteral("pending");
  static inline const QString failedStatus = QStringLiteral("failed");

  explicit TaskOpsDao(std::shared_ptr<AppDatabase> db);

  // Plain insert of a new operation (status, attempts and error take their defaults); the caller sets its
  // owner, the signed-in user's id.
  QCoro::Task<> insertOp(AppTaskOpsCompanion op) const;
  void insertOpSync(foundation::SqlConnection& c, const AppTaskOpsCompanion& op) const;

  // The workspace's pending operations that `ownerUserId` queued, oldest first. An operation without an
  // owner, or another user's, is never handed out for sending: it may have been queued by someone else on
  // this device.
  QCoro::Task<QList<TaskOpEntity>> pendingOps(QString workspaceId, QString ownerUserId) const;
  QList<TaskOpEntity> pendingOpsSync(foundation::SqlConnection& c, const QString& workspaceId,
                                     const QString& ownerUserId) const;
  // Every operation of one task, any status, oldest first.
  QCoro::Task<QList<TaskOpEntity>> opsOf(QString workspaceId, QString taskLocalKey) const;
  QList<TaskOpEntity> opsOfSync(foundation::SqlConnection& c, const QString& workspaceId,
                                const QString& taskLocalKey) const;
  // Every operation of the workspace, any status, oldest first; again after every committed change.
  foundation::Stream<QList<TaskOpEntity>> watchOps(QString workspaceId) const;
  QCoro::Task<std::optional<TaskOpEntity>> opById(QString opId) const;
  std::optional<TaskOpEntity> opByIdSync(foundation::SqlConnection& c, const QString& opId) const;
  // The tasks of the workspace that hold at least one failed operation.
  QCoro::Task<QSet<QString>> failedTaskKeys(QString workspaceId) const;
  QSet<QString> failedTaskKeysSync(foundation::SqlConnection& c, const QString& workspaceId) const;

  // Status "failed" with `errorCode` (NULL when none); attempts unchanged. Returns the rows changed.
  QCoro::Task<qint64> markFailed(QString opId, std::optional<QString> errorCode) const;
  qint64 markFailedSync(foundation::SqlConnection& c, const QString& opId,
                        const std::optional<QString>& errorCode) const;
  // Status "pending" with the error cleared; attempts unchanged.
  QCoro::Task<qint64> markPending(QString opId) const;
  qint64 markPendingSync(foundation::SqlConnection& c, const QString& opId) const;
  // attempts + 1, just before a send.
  QCoro::Task<qint64> incrementAttempts(QString opId) const;
  qint64 incrementAttemptsSync(foundation::SqlConnection& c, const QString& opId) const;
  // A new payload for a queued operation whose names changed (a re-keyed parent task or checklist item).
  qint64 rewritePayloadSync(foundation::SqlConnection& c, const QString& opId, const QString& payload) const;
  QCoro::Task<qint64> deleteOp(QString opId) const;
  qint64 deleteOpSync(foundation::SqlConnection& c, const QString& opId) const;
  QCoro::Task<qint64> deleteOpsOfTask(QString workspaceId, QString taskLocalKey) const;
  qint64 deleteOpsOfTaskSync(foundation::SqlConnection& c, const QString& workspaceId,
                             const QString& taskLocalKey) const;

  // Every operation of every workspace (session reset). Returns the rows deleted.
  QCoro::Task<qint64> clearAll() const;
  qint64 clearAllSync(foundation::SqlConnection& c) const;

 private:
  std::shared_ptr<AppDatabase> db_;
  const AppDatabaseTables* tables_;
};

}  // namespace halvoren
