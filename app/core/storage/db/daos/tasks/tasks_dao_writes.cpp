// The writes of TasksDao: local changes, acknowledgements (re-keying, stamp clearing) and server versions.
// Every multi-step write is one transaction, a savepoint when the caller's transaction is already open.
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/daos/tasks/tasks_dao.h"
#include "app/core/storage/db/tables/app_task_ops.h"

#include "foundation/sql/sql_list_param.h"

#include <QtCore/QSet>

#include <algorithm>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::InsertMode;
using foundation::SqlConnection;
using foundation::SqlExpr;
using foundation::SqlValue;

const QString kAssignee = u"ASSIGNEE"_s;
const QString kCoExecutor = u"CO_EXECUTOR"_s;
const QString kObserver = u"OBSERVER"_s;

SqlExpr taskWritesInWorkspace(const QString& workspaceId) {
  return SqlExpr(u"workspace_id = ?"_s, {SqlValue(workspaceId)});
}
SqlExpr taskRow(const QString& workspaceId, const QString& localKey) {
  return taskWritesInWorkspace(workspaceId) && SqlExpr(u"local_key = ?"_s, {SqlValue(localKey)});
}
SqlExpr childRows(const QString& workspaceId, const QString& localKey) {
  return taskWritesInWorkspace(workspaceId) && SqlExpr(u"task_local_key = ?"_s, {SqlValue(localKey)});
}
SqlExpr checklistRow(const QString& workspaceId, const QString& localKey, const QString& itemId) {
  return childRows(workspaceId, localKey) && SqlExpr(u"item_id = ?"_s, {SqlValue(itemId)});
}

AppTaskParticipantsCompanion participant(const QString& workspaceId, const QString& localKey, qint64 userId,
                                         const QString& role) {
  return AppTaskParticipantsCompanion{
      .workspaceId = workspaceId, .taskLocalKey = localKey, .userId = userId, .role = role};
}

void purge(SqlConnection& c, const AppDatabaseTables& t, const QString& workspaceId,
           const QStringList& keys) {
  if (keys.isEmpty()) return;
  c.transaction([&] {
    c.deleteWhere(t.appTasks(),
                  taskWritesInWorkspace(workspaceId) && foundation::inList(u"local_key"_s, keys));
    const SqlExpr children =
        taskWritesInWorkspace(workspaceId) && foundation::inList(u"task_local_key"_s, keys);
    c.deleteWhere(t.appTaskParticipants(), children);
    c.deleteWhere(t.appTaskChecklistItems(), children);
    c.deleteWhere(t.appTaskLinks(), children);
    // Operations already failed keep the code of their own refusal.
    c.update(t.appTaskOps(),
             AppTaskOpsCompanion{.status = u"failed"_s, .lastErrorCode = TasksDao::taskGoneCode},
             children && SqlExpr(u"status = ?"_s, {SqlValue(u"pending"_s)}));
  });
}

void applyPlan(SqlConnection& c, const AppDatabaseTables& t, const TaskWritePlan& plan) {
  const QString workspaceId = plan.task.workspaceId.value().value_or(QString());
  const QString& key = plan.localKey;

  const auto stamp = c.select(u"SELECT synced_at_ms FROM tasks WHERE workspace_id = ? AND local_key = ?"_s,
                              {SqlValue(workspaceId), SqlValue(key)});
  // A local change newer than this version is still unconfirmed: keep the whole local state.
  if (!stamp.isEmpty() && stamp.first().at(0).toInt64() > plan.serverUpdatedAtMs) return;

  AppTasksCompanion row = plan.task;
  // A server version is clean and alive by definition, whatever the builder left out.
  if (row.syncedAtMs.isAbsent()) row.syncedAtMs = 0;
  if (row.isDeleted.isAbsent()) row.isDeleted = false;
  c.upsert(t.appTasks(), row);

  c.deleteWhere(t.appTaskParticipants(), childRows(workspaceId, key));
  c.deleteWhere(t.appTaskLinks(), childRows(workspaceId, key));
  for (const auto& p : plan.participants) c.insert(t.appTaskParticipants(), p, InsertMode::orReplace);
  for (const auto& l : plan.links) c.insert(t.appTaskLinks(), l, InsertMode::orReplace);

  QStringList itemIds;
  for (const auto& item : plan.checklist) itemIds.append(item.itemId.value().value_or(QString()));
  // Without checklist rows in the plan, every clean item of the task goes.
  c.deleteWhere(t.appTaskChecklistItems(), childRows(workspaceId, key) && SqlExpr(u"synced_at_ms = 0"_s) &&
                                               foundation::notInList(u"item_id"_s, itemIds));
  // Items the user changed after this version keep their local state.
  const foundation::SqlUpsert notNewerLocally{
      .where =
          SqlExpr(u"\"task_checklist_items\".\"synced_at_ms\" <= ?"_s, {SqlValue(plan.serverUpdatedAtMs)})};
  for (const auto& item : plan.checklist) c.upsert(t.appTaskChecklistItems(), item, notNewerLocally);
}

}  // namespace

// ---- local writes ----

void TasksDao::insertLocalTaskSync(SqlConnection& c, const AppTasksCompanion& task,
                                   const QList<AppTaskParticipantsCompanion>& participants) const {
  const auto* t = tables_;
  c.transaction([&] {
    c.insert(t->appTasks(), task);
    for (const auto& p : participants) c.insert(t->appTaskParticipants(), p, InsertMode::orReplace);
  });
}

QCoro::Task<> TasksDao::insertLocalTask(AppTasksCompanion task,
                                        QList<AppTaskParticipantsCompanion> participants) const {
  auto job = [dao = *this, task, participants](SqlConnection& c) {
    dao.insertLocalTaskSync(c, task, participants);
  };
  return db_->run(job);
}

void TasksDao::writeLocalSync(SqlConnection& c, const QString& workspaceId, const QString& localKey,
                              const AppTasksCompanion& update) const {
  c.update(tables_->appTasks(), update, taskRow(workspaceId, localKey));
}

QCoro::Task<> TasksDao::writeLocal(QString workspaceId, QString localKey, AppTasksCompanion update) const {
  auto job = [dao = *this, workspaceId, localKey, update](SqlConnection& c) {
    dao.writeLocalSync(c, workspaceId, localKey, update);
  };
  return db_->run(job);
}

void TasksDao::writeLocalAssigneeSync(SqlConnection& c, const QString& workspaceId, const QString& localKey,
                                      qint64 assigneeId, qint64 currentUserId, qint64 stamp) const {
  const auto* t = tables_;
  c.transaction([&] {
    c.deleteWhere(t->appTaskParticipants(),
                  childRows(workspaceId, localKey) && SqlExpr(u"role = ?"_s, {SqlValue(kAssignee)}));
    c.insert(t->appTaskParticipants(), participant(workspaceId, localKey, assigneeId, kAssignee),
             InsertMode::orReplace);
    c.update(t->appTasks(), AppTasksCompanion{.roleDo = assigneeId == currentUserId, .syncedAtMs = stamp},
             taskRow(workspaceId, localKey));
  });
}

QCoro::Task<> TasksDao::writeLocalAssignee(QString workspaceId, QString localKey, qint64 assigneeId,
                                           qint64 currentUserId, qint64 stamp) const {
  auto job = [dao = *this, workspaceId, localKey, assigneeId, currentUserId, stamp](SqlConnection& c) {
    dao.writeLocalAssigneeSync(c, workspaceId, localKey, assigneeId, currentUserId, stamp);
  };
  return db_->run(job);
}

void TasksDao::writeLocalParticipantsSync(SqlConnection& c, const QString& workspaceId,
                                          const QString& localKey, const QList<qint64>& coExecutorIds,
                                          qint64 currentUserId, const QList<qint64>& observerIds,
                                          qint64 stamp) const {
  const auto* t = tables_;
  c.transaction([&] {
    c.deleteWhere(t->appTaskParticipants(),
                  childRows(workspaceId, localKey) &&
                      SqlExpr(u"role IN (?, ?)"_s, {SqlValue(kCoExecutor), SqlValue(kObserver)}));
    for (qint64 id : coExecutorIds) {
      c.insert(t->appTaskParticipants(), participant(workspaceId, localKey, id, kCoExecutor),
               InsertMode::orReplace);
    }
    for (qint64 id : observerIds) {
      c.insert(t->appTaskParticipants(), participant(workspaceId, localKey, id, kObserver),
               InsertMode::orReplace);
    }
    c.update(t->appTasks(),
             AppTasksCompanion{.roleHelp = coExecutorIds.contains(currentUserId),
                               .roleWatch = observerIds.contains(currentUserId),
                               .syncedAtMs = stamp},
             taskRow(workspaceId, localKey));
  });
}

QCoro::Task<> TasksDao::writeLocalParticipants(QString workspaceId, QString localKey,
                                               QList<qint64> coExecutorIds, qint64 currentUserId,
                                               QList<qint64> observerIds, qint64 stamp) const {
  auto job = [dao = *this, workspaceId, localKey, coExecutorIds, currentUserId, observerIds,
              stamp](SqlConnection& c) {
    dao.writeLocalParticipantsSync(c, workspaceId, localKey, coExecutorIds, currentUserId, observerIds,
                                   stamp);
  };
  return db_->run(job);
}

void TasksDao::insertLocalChecklistItemSync(SqlConnection& c,
                                            const AppTaskChecklistItemsCompanion& item) const {
  c.insert(tables_->appTaskChecklistItems(), item, InsertMode::orReplace);
}

void TasksDao::upsertServerChecklistItemSync(SqlConnection& c,
                                             const AppTaskChecklistItemsCompanion& item) const {
  insertLocalChecklistItemSync(c, item);
}

QCoro::Task<> TasksDao::insertLocalChecklistItem(AppTaskChecklistItemsCompanion item) const {
  auto job = [dao = *this, item](SqlConnection& c) { dao.insertLocalChecklistItemSync(c, item); };
  return db_->run(job);
}

void TasksDao::writeLocalChecklistDoneSync(SqlConnection& c, const QString& workspaceId,
                                           const QString& localKey, const QString& itemId, bool isDone,
                                           qint64 stamp) const {
  c.update(tables_->appTaskChecklistItems(),
           AppTaskChecklistItemsCompanion{.isDone = isDone, .syncedAtMs = stamp},
           checklistRow(workspaceId, localKey, itemId));
}

QCoro::Task<> TasksDao::writeLocalChecklistDone(QString workspaceId, QString localKey, QString itemId,
                                                bool isDone, qint64 stamp) const {
  auto job = [dao = *this, workspaceId, localKey, itemId, isDone, stamp](SqlConnection& c) {
    dao.writeLocalChecklistDoneSync(c, workspaceId, localKey, itemId, isDone, stamp);
  };
  return db_->run(job);
}

void TasksDao::deleteChecklistItemLocalSync(SqlConnection& c, const QString& workspaceId,
                                            const QString& localKey, const QString& itemId) const {
  c.deleteWhere(tables_->appTaskChecklistItems(), checklistRow(workspaceId, localKey, itemId));
}

QCoro::Task<> TasksDao::deleteChecklistItemLocal(QString workspaceId, QString localKey,
                                                 QString itemId) const {
  auto job = [dao = *this, workspaceId, localKey, itemId](SqlConnection& c) {
    dao.deleteChecklistItemLocalSync(c, workspaceId, localKey, itemId);
  };
  return db_->run(job);
}

// ---- acknowledgements ----

void TasksDao::rekeyTaskSync(SqlConnection& c, const QString& workspaceId, const QString& oldKey,
                             const QString& newKey, qint64 serverId) const {
  const auto* t = tables_;
  c.transaction([&] {
    // A pull sync may have stored the server's copy before this acknowledgement: the local row, which still
    // holds every change the server has not confirmed, takes its place. Checklist items the server has and
    // this device does not stay.
    if (taskByKeySync(c, workspaceId, oldKey) && taskByKeySync(c, workspaceId, newKey)) {
      c.deleteWhere(t->appTasks(), taskRow(workspaceId, newKey));
      c.deleteWhere(t->appTaskParticipants(), childRows(workspaceId, newKey));
      c.deleteWhere(t->appTaskLinks(), childRows(workspaceId, newKey));
      c.execute(
          u"DELETE FROM task_checklist_items WHERE workspace_id = ? AND task_local_key = ? AND item_id IN "
          u"(SELECT item_id FROM task_checklist_items WHERE workspace_id = ? AND task_local_key = ?)"_s,
          {SqlValue(workspaceId), SqlValue(newKey), SqlValue(workspaceId), SqlValue(oldKey)});
    }
    c.update(t->appTasks(), AppTasksCompanion{.localKey = newKey, .serverId = serverId},
             taskRow(workspaceId, oldKey));
    c.update(t->appTasks(), AppTasksCompanion{.parentLocalKey = newKey},
             taskWritesInWorkspace(workspaceId) && SqlExpr(u"parent_local_key = ?"_s, {SqlValue(oldKey)}));
    c.update(t->appTaskParticipants(), AppTaskParticipantsCompanion{.taskLocalKey = newKey},
             childRows(workspaceId, oldKey));
    c.update(t->appTaskChecklistItems(), AppTaskChecklistItemsCompanion{.taskLocalKey = newKey},
             childRows(workspaceId, oldKey));
    c.update(t->appTaskLinks(), AppTaskLinksCompanion{.taskLocalKey = newKey},
             childRows(workspaceId, oldKey));
    // The operations still waiting for the task follow it.
    c.update(t->appTaskOps(), AppTaskOpsCompanion{.taskLocalKey = newKey}, childRows(workspaceId, oldKey));
  });
}

QCoro::Task<bool> TasksDao::rekeyTask(QString workspaceId, QString oldKey, QString newKey, qint64 serverId,
                                      WriteTicket ticket) const {
  auto job = [dao = *this, workspaceId, oldKey, newKey, serverId](SqlConnection& c) {
    dao.rekeyTaskSync(c, workspaceId, oldKey, newKey, serverId);
  };
  co_return co_await db_->runFor(ticket, job);
}

bool TasksDao::hasChecklistItemSync(SqlConnection& c, const QString& workspaceId, const QString& localKey,
                                    const QString& itemId) const {
  return !c.select(
               u"SELECT 1 FROM task_checklist_items WHERE workspace_id = ? AND task_local_key = ? "
               u"AND item_id = ?"_s,
               {SqlValue(workspaceId), SqlValue(localKey), SqlValue(itemId)})
              .isEmpty();
}

qint64 TasksDao::nextChecklistPositionSync(SqlConnection& c, const QString& workspaceId,
                                           const QString& localKey, qint64 atLeast) const {
  const auto last = c.select(
      u"SELECT MAX(position) FROM task_checklist_items WHERE workspace_id = ? AND task_local_key = ?"_s,
      {SqlValue(workspaceId), SqlValue(localKey)});
  if (last.isEmpty() || last.first().at(0).isNull()) return atLeast;
  return std::max(atLeast, last.first().at(0).toInt64() + 1);
}

void TasksDao::rekeyChecklistItemSync(SqlConnection& c, const QString& workspaceId, const QString& localKey,
                                      const QString& oldItemId, const QString& newItemId) const {
  const auto* t = tables_;
  c.transaction([&] {
    // The server's copy of the item, stored by a pull sync before this acknowledgement, gives way to the
    // local row and the changes it still carries.
    if (hasChecklistItemSync(c, workspaceId, localKey, oldItemId)) {
      c.deleteWhere(t->appTaskChecklistItems(), checklistRow(workspaceId, localKey, newItemId));
    }
    c.update(t->appTaskChecklistItems(), AppTaskChecklistItemsCompanion{.itemId = newItemId},
             checklistRow(workspaceId, localKey, oldItemId));
  });
}

QCoro::Task<bool> TasksDao::rekeyChecklistItem(QString workspaceId, QString localKey, QString oldItemId,
                                               QString newItemId, WriteTicket ticket) const {
  auto job = [dao = *this, workspaceId, localKey, oldItemId, newItemId](SqlConnection& c) {
    dao.rekeyChecklistItemSync(c, workspaceId, localKey, oldItemId, newItemId);
  };
  co_return co_await db_->runFor(ticket, job);
}

void TasksDao::clearTaskStampSync(SqlConnection& c, const QString& workspaceId,
                                  const QString& localKey) const {
  const auto* t = tables_;
  c.transaction([&] {
    c.update(t->appTasks(), AppTasksCompanion{.syncedAtMs = 0}, taskRow(workspaceId, localKey));
    c.update(t->appTaskChecklistItems(), AppTaskChecklistItemsCompanion{.syncedAtMs = 0},
             childRows(workspaceId, localKey));
  });
}

QCoro::Task<> TasksDao::clearTaskStamp(QString workspaceId, QString localKey) const {
  auto job = [dao = *this, workspaceId, localKey](SqlConnection& c) {
    dao.clearTaskStampSync(c, workspaceId, localKey);
  };
  return db_->run(job);
}

// ---- server versions ----

void TasksDao::upsertServerTasksSync(SqlConnection& c, const QList<TaskWritePlan>& plans) const {
  const auto* t = tables_;
  c.transaction([&] {
    for (const auto& plan : plans) applyPlan(c, *t, plan);
  });
}

QCoro::Task<bool> TasksDao::upsertServerTasks(QList<TaskWritePlan> plans, WriteTicket ticket) const {
  auto job = [dao = *this, plans](SqlConnection& c) { dao.upsertServerTasksSync(c, plans); };
  co_return co_await db_->runFor(ticket, job);
}

void TasksDao::reconcileSync(SqlConnection& c, const QString& workspaceId,
                             const QList<TaskWritePlan>& plans) const {
  const auto* t = tables_;
  c.transaction([&] {
    QSet<QString> listed;
    for (const auto& plan : plans) {
      applyPlan(c, *t, plan);
      listed.insert(plan.localKey);
    }
    // Local-only tasks, tombstones and rows with an unconfirmed change (a skipped plan included) stay.
    QStringList absent;
    for (const auto& row : c.select(u"SELECT local_key FROM tasks WHERE workspace_id = ? AND is_deleted = 0 "
                                    u"AND synced_at_ms = 0 AND local_key NOT LIKE 'l:%'"_s,
                                    {SqlValue(workspaceId)})) {
      const QString key = row.at(0).toText();
      if (!listed.contains(key)) absent.append(key);
    }
    purge(c, *t, workspaceId, absent);
  });
}

QCoro::Task<bool> TasksDao::reconcile(QString workspaceId, QList<TaskWritePlan> plans,
                                      WriteTicket ticket) const {
  auto job = [dao = *this, workspaceId, plans](SqlConnection& c) {
    dao.reconcileSync(c, workspaceId, plans);
  };
  co_return co_await db_->runFor(ticket, job);
}

void TasksDao::purgeTasksSync(SqlConnection& c, const QString& workspaceId,
                              const QStringList& localKeys) const {
  purge(c, *tables_, workspaceId, localKeys);
}

QCoro::Task<> TasksDao::purgeTasks(QString workspaceId, QStringList localKeys) const {
  if (localKeys.isEmpty()) co_return;
  auto job = [dao = *this, workspaceId, localKeys](SqlConnection& c) {
    dao.purgeTasksSync(c, workspaceId, localKeys);
  };
  co_await db_->run(job);
}

QStringList TasksDao::roleLessTaskKeysInProjectSync(SqlConnection& c, const QString& workspaceId,
                                                    qint64 projectId) const {
  QStringList keys;
  for (const auto& row :
       c.select(u"SELECT local_key FROM tasks WHERE workspace_id = ? AND project_id = ? "
                u"AND role_do = 0 AND role_delegated = 0 AND role_help = 0 AND role_watch = 0 "
                u"ORDER BY local_key"_s,
                {SqlValue(workspaceId), SqlValue(projectId)})) {
    keys.append(row.at(0).toText());
  }
  return keys;
}

QCoro::Task<QStringList> TasksDao::roleLessTaskKeysInProject(QString workspaceId, qint64 projectId) const {
  auto job = [dao = *this, workspaceId, projectId](SqlConnection& c) {
    return dao.roleLessTaskKeysInProjectSync(c, workspaceId, projectId);
  };
  return db_->run(job);
}

void TasksDao::clearAllSync(SqlConnection& c) const {
  const auto* t = tables_;
  c.transaction([&] {
    c.deleteWhere(t->appTasks());
    c.deleteWhere(t->appTaskParticipants());
    c.deleteWhere(t->appTaskChecklistItems());
    c.deleteWhere(t->appTaskLinks());
  });
}

QCoro::Task<> TasksDao::clearAll() const {
  auto job = [dao = *this](SqlConnection& c) { dao.clearAllSync(c); };
  return db_->run(job);
}

}  // namespace halvoren
