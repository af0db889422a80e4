// TasksDao: the tasks of every workspace the user opened — tables `tasks`, `task_participants`,
// `task_checklist_items` and `task_links` — with the reads of the task lists, boards, card, counters and
// search, and the writes of the local-first task model: local changes stamped with their operation's enqueue
// time, re-keying from "l:" to "s:" when the server acknowledges a creation, and server versions applied as
// write plans only when they are not older than the row's unconfirmed local change.
//
//   auto sub = tasksDao->watchDoing(u"7"_s).listen([](const QList<TaskEntity>& tasks) { … });
//   co_await tasksDao->upsertServerTasks({plan}, ticket);   // the ticket taken before the request
//   // inside a caller's transaction (on the worker), e.g. a local change queued with its operation:
//   auto change = [dao = tasksDao.get(), ops = opsDao.get(), row, op](SqlConnection& c) {
//     c.transaction([&] { dao->writeLocalSync(c, ws, key, row); ops->insertOpSync(c, op); });
//   };
//   co_await db->run(change);
//
// Every read and write names one workspace (clearAll excepted). Nothing is caught: a database failure reaches
// the caller, and a multi-step write rolls back whole. The ...Sync forms take a SqlConnection and run on the
// database worker inside the caller's closure (nested transactions become savepoints); the others run their
// statements through the database and resume on the UI thread. Stateless; the object must outlive the calls
// it starts (providers keep it for the container's life). Watch streams read only the database's tables and
// may outlive the object.
#pragma once

#include "app/core/storage/db/daos/tasks/project_task_stat_row.h"
#include "app/core/storage/db/daos/tasks/task_count_row.h"
#include "app/core/storage/db/daos/tasks/task_write_plan.h"
#include "app/core/storage/db/write_gate.h"

#include "foundation/reactive/stream.h"
#include "foundation/sql/sql_connection.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <optional>

namespace halvoren {

class AppDatabase;
class AppDatabaseTables;

class TasksDao {
 public:
  // The error code that queued operations of a removed task receive.
  static inline const QString taskGoneCode = QStringLiteral("TASK.GONE");

  explicit TasksDao(std::shared_ptr<AppDatabase> db);

  // ---- reads ----
  // The row with that key, tombstones included.
  QCoro::Task<std::optional<TaskEntity>> taskByKey(QString workspaceId, QString localKey) const;
  std::optional<TaskEntity> taskByKeySync(foundation::SqlConnection& c, const QString& workspaceId,
                                          const QString& localKey) const;
  foundation::Stream<std::optional<TaskEntity>> watchTask(QString workspaceId, QString localKey) const;

  // Task lists in list order: due tasks first by due time, then creation time, then key.
  foundation::Stream<QList<TaskEntity>> watchAllLive(QString workspaceId) const;
  foundation::Stream<QList<TaskEntity>> watchDoing(QString workspaceId) const;
  foundation::Stream<QList<TaskEntity>> watchHelping(QString workspaceId) const;
  foundation::Stream<QList<TaskEntity>> watchDelegated(QString workspaceId) const;
  foundation::Stream<QList<TaskEntity>> watchWatching(QString workspaceId) const;
  foundation::Stream<QList<TaskEntity>> watchMineForPlanning(QString workspaceId) const;
  foundation::Stream<QList<TaskEntity>> watchScopeTasks(QString workspaceId, QString scopeType,
                                                        qint64 scopeId) const;
  foundation::Stream<QList<TaskEntity>> watchPersonTasks(QString workspaceId, qint64 userId) const;
  foundation::Stream<QList<TaskEntity>> watchSubtasks(QString workspaceId, QString parentLocalKey) const;
  // Board order: unstaged first, then by stage; ranked before unranked; rank by bytes; creation; key.
  foundation::Stream<QList<TaskEntity>> watchProjectTasks(QString workspaceId, qint64 projectId) const;

  foundation::Stream<QList<TaskParticipantEntity>> watchParticipants(QString workspaceId,
                                                                     QString taskLocalKey) const;
  foundation::Stream<QList<TaskChecklistItemEntity>> watchChecklist(QString workspaceId,
                                                                    QString taskLocalKey) const;
  foundation::Stream<QList<TaskLinkEntity>> watchLinks(QString workspaceId, QString taskLocalKey) const;
  bool hasChecklistItemSync(foundation::SqlConnection& c, const QString& workspaceId,
                            const QString& taskLocalKey, const QString& itemId) const;
  // The position for an item appended to the task's checklist: one past its last item, and at least
  // `atLeast`.
  qint64 nextChecklistPositionSync(foundation::SqlConnection& c, const QString& workspaceId,
                                   const QString& taskLocalKey, qint64 atLeast) const;

  // At most 20 live tasks whose title contains the trimmed query (full Unicode case folding); an empty
  // query gives an empty list without touching the database.
  QCoro::Task<QList<TaskEntity>> searchTasks(QString workspaceId, QString query) const;

  foundation::Stream<QList<TaskCountRow>> watchCountRows(QString workspaceId) const;
  foundation::Stream<QList<ProjectTaskStatRow>> watchProjectTaskStats(QString workspaceId) const;

  // ---- local writes (inside the transaction that queues the operation) ----
  // Plain insert of the task (fails when the key exists), then each participant inserted or replaced.
  QCoro::Task<> insertLocalTask(AppTasksCompanion task,
                                QList<AppTaskParticipantsCompanion> participants) const;
  void insertLocalTaskSync(foundation::SqlConnection& c, const AppTasksCompanion& task,
                           const QList<AppTaskParticipantsCompanion>& participants) const;
  // The present columns of `update` on that task row; callers include synced_at_ms = the stamp.
  QCoro::Task<> writeLocal(QString workspaceId, QString localKey, AppTasksCompanion update) const;
  void writeLocalSync(foundation::SqlConnection& c, const QString& workspaceId, const QString& localKey,
                      const AppTasksCompanion& update) const;
  QCoro::Task<> writeLocalAssignee(QString workspaceId, QString localKey, qint64 assigneeId,
                                   qint64 currentUserId, qint64 stamp) const;
  void writeLocalAssigneeSync(foundation::SqlConnection& c, const QString& workspaceId,
                              const QString& localKey, qint64 assigneeId, qint64 currentUserId,
                              qint64 stamp) const;
  QCoro::Task<> writeLocalParticipants(QString workspaceId, QString localKey, QList<qint64> coExecutorIds,
                                       qint64 currentUserId, QList<qint64> observerIds, qint64 stamp) const;
  void writeLocalParticipantsSync(foundation::SqlConnection& c, const QString& workspaceId,
                                  const QString& localKey, const QList<qint64>& coExecutorIds,
                                  qint64 currentUserId, const QList<qint64>& observerIds, qint64 stamp) const;
  // Inserts or replaces the item.
  QCoro::Task<> insertLocalChecklistItem(AppTaskChecklistItemsCompanion item) const;
  void insertLocalChecklistItemSync(foundation::SqlConnection& c,
                                    const AppTaskChecklistItemsCompanion& item) const;
  QCoro::Task<> writeLocalChecklistDone(QString workspaceId, QString localKey, QString itemId, bool isDone,
                                        qint64 stamp) const;
  void writeLocalChecklistDoneSync(foundation::SqlConnection& c, const QString& workspaceId,
                                   const QString& localKey, const QString& itemId, bool isDone,
                                   qint64 stamp) const;
  QCoro::Task<> deleteChecklistItemLocal(QString workspaceId, QString localKey, QString itemId) const;
  void deleteChecklistItemLocalSync(foundation::SqlConnection& c, const QString& workspaceId,
                                    const QString& localKey, const QString& itemId) const;

  // ---- acknowledgements and server versions ----
  // What a server answered: each awaitable form takes the ticket its work took before the request and writes
  // nothing (false) once the session has changed; a closure calling a ...Sync form runs through
  // AppDatabase::runFor. The local writes above stay ungated: they are the member's own changes.
  // Moves the task, its subtasks' parent references, child rows and queued operations to `newKey`. A row
  // already under `newKey` (the server's copy from a pull sync) is replaced by the moved one; only its
  // checklist items that the moved task lacks stay.
  QCoro::Task<bool> rekeyTask(QString workspaceId, QString oldKey, QString newKey, qint64 serverId,
                              WriteTicket ticket) const;
  void rekeyTaskSync(foundation::SqlConnection& c, const QString& workspaceId, const QString& oldKey,
                     const QString& newKey, qint64 serverId) const;
  // An item already under `newItemId` gives way to the moved one.
  QCoro::Task<bool> rekeyChecklistItem(QString workspaceId, QString localKey, QString oldItemId,
                                       QString newItemId, WriteTicket ticket) const;
  void rekeyChecklistItemSync(foundation::SqlConnection& c, const QString& workspaceId,
                              const QString& localKey, const QString& oldItemId,
                              const QString& newItemId) const;
  // Drops the row's local-change stamp, so that the next server version replaces it.
  QCoro::Task<> clearTaskStamp(QString workspaceId, QString localKey) const;
  void clearTaskStampSync(foundation::SqlConnection& c, const QString& workspaceId,
                          const QString& localKey) const;

  // The server's item, inserted or replaced.
  void upsertServerChecklistItemSync(foundation::SqlConnection& c,
                                     const AppTaskChecklistItemsCompanion& item) const;
  // Applies each plan in order; a plan older than the row's local-change stamp is skipped whole.
  QCoro::Task<bool> upsertServerTasks(QList<TaskWritePlan> plans, WriteTicket ticket) const;
  void upsertServerTasksSync(foundation::SqlConnection& c, const QList<TaskWritePlan>& plans) const;
  // A full snapshot: applies the plans, then purges the workspace's clean, live, server-known tasks it omits.
  QCoro::Task<bool> reconcile(QString workspaceId, QList<TaskWritePlan> plans, WriteTicket ticket) const;
  void reconcileSync(foundation::SqlConnection& c, const QString& workspaceId,
                     const QList<TaskWritePlan>& plans) const;
  // Removes the tasks and their child rows; their pending operations become failed with "TASK.GONE".
  QCoro::Task<> purgeTasks(QString workspaceId, QStringList localKeys) const;
  void purgeTasksSync(foundation::SqlConnection& c, const QString& workspaceId,
                      const QStringList& localKeys) const;
  // Keys of the project's tasks (tombstones included) in which the user holds no role.
  QCoro::Task<QStringList> roleLessTaskKeysInProject(QString workspaceId, qint64 projectId) const;
  QStringList roleLessTaskKeysInProjectSync(foundation::SqlConnection& c, const QString& workspaceId,
                                            qint64 projectId) const;

  // Every row of the four tables, every workspace, in one transaction (session reset).
  QCoro::Task<> clearAll() const;
  void clearAllSync(foundation::SqlConnection& c) const;

  // The ticket of work beginning now.
  WriteTicket ticket() const;

 private:
  foundation::Stream<QList<TaskEntity>> watchTaskList(QString workspaceId, foundation::SqlExpr condition,
                                                      QString orderBy, QStringList tables) const;

  std::shared_ptr<AppDatabase> db_;
  // What closures on the worker use: the descriptors live as long as the database itself.
  const AppDatabaseTables* tables_;
};

}  // namespace halvoren
