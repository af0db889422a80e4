// TaskOpsProcessor: the queue of task changes of one signed-in user. Enqueueing applies a change to the local
// task rows at once (stamped, so that an older server version does not undo it) and appends the operation to
// `task_ops` in the same transaction; the drain sends the workspace's queued operations to the server one at
// a time, oldest first, and settles each: acknowledged (row deleted, "l:" keys re-keyed, the server's version
// written back), refused (row failed with the server's code, the server's version restored) or not sent (no
// network, 401, a cancelled request: the row stays pending and the pass ends). Any other failure of one
// operation (a reply that cannot be settled, a local write that fails) fails that row like a refusal, so
// that no single operation holds back the rest of the queue.
//
//   auto processor = std::make_shared<TaskOpsProcessor>(api, db, opsDao, tasksDao, repo, clock, userId);
//   processor->setPoke([loop] { loop->pokeNow(); });
//   QString key = co_await processor->enqueueCreate(u"7"_s, creation);
//   co_await processor->drainPass(u"7"_s);                    // what the outbox's retry loop runs
//
// Only operations this user queued are ever sent. One drain pass runs at a time per workspace; a request
// during a pass of that workspace makes it sweep once more, while another workspace's pass runs beside it.
// A refused operation blocks the later operations of its own task only, until it is retried or cancelled.
// Failures of enqueueing (database) reach the caller with nothing written; a pass ends with the failure that
// stopped it. UI thread only; always owned by a shared_ptr (running work keeps the processor alive). After
// dispose() no event is emitted and a running pass takes up no further operation.
#pragma once

#include "app/core/storage/db/tables/app_task_ops.h"
#include "app/core/storage/db/write_gate.h"
#include "app/features/tasks/data/task_creation.h"
#include "app/features/tasks/data/task_key_aliases.h"
#include "app/features/tasks/data/task_ops_event.h"
#include "app/features/tasks/domain/task_op.h"
#include "foundation/json/json.h"
#include "foundation/reactive/stream.h"
#include "foundation/time/date_time.h"
#include "halvoren_api/model/tasks_models.h"

#include "foundation/async/task.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class AppDatabase;

class TasksApi;
class TaskOpsDao;
class TasksDao;
class TasksRepository;

class TaskOpsProcessor : public std::enable_shared_from_this<TaskOpsProcessor> {
 public:
  // The least position of a checklist item added on this device, so that it follows every item the server
  // placed; each further one goes one past the task's last item.
  static constexpr qint64 localItemPosition = qint64(1) << 30;

  TaskOpsProcessor(std::shared_ptr<TasksApi> api, std::shared_ptr<AppDatabase> db,
                   std::shared_ptr<TaskOpsDao> ops, std::shared_ptr<TasksDao> tasks,
                   std::shared_ptr<TasksRepository> repository, std::shared_ptr<foundation::Clock> clock,
                   qint64 userId);
  ~TaskOpsProcessor();
  TaskOpsProcessor(const TaskOpsProcessor&) = delete;
  TaskOpsProcessor& operator=(const TaskOpsProcessor&) = delete;

  qint64 userId() const { return userId_; }
  foundation::Stream<TaskOpsEvent> events() const { return events_.stream(); }
  // Called after every enqueue, retry and discard: starts a drain soon.
  void setPoke(std::function<void()> poke) { poke_ = std::move(poke); }
  void dispose();

  // ---- enqueueing (each returns once its transaction has committed and the loop was poked) ----
  // The new task's "l:" key. Without an assignee the task is the signed-in user's.
  QCoro::Task<QString> enqueueCreate(QString workspaceId, TaskCreation creation);
  // Nothing happens when the task has no row. Every change may name the task by the "l:" key its creation
  // handed out, also while that creation is being acknowledged.
  QCoro::Task<> enqueueStatusChange(QString workspaceId, QString taskKey, QString action,
                                    std::optional<QString> comment, std::optional<QString> resultText);
  QCoro::Task<> enqueueToggleChecklist(QString workspaceId, QString taskKey, QString itemKey, bool isDone);
  QCoro::Task<> enqueueReschedule(QString workspaceId, QString taskKey, foundation::DateTime dueAt);
  QCoro::Task<> enqueueDelegate(QString workspaceId, QString taskKey, qint64 assigneeId);
  // Nothing happens for an empty patch or a task without a row. A "title", "isConfidential", "scopeType" or
  // "scopeId" of the wrong JSON type throws TaskPayloadException and writes nothing.
  QCoro::Task<> enqueueUpdate(QString workspaceId, QString taskKey, foundation::Json patch);
  QCoro::Task<> enqueueReplaceParticipants(QString workspaceId, QString taskKey, QList<qint64> coExecutorIds,
                                           QList<qint64> observerIds);
  QCoro::Task<> enqueueAddChecklistItem(QString workspaceId, QString taskKey, QString title);
  // An item the server never saw goes with every queued operation that names it, and nothing is queued.
  QCoro::Task<> enqueueDeleteChecklistItem(QString workspaceId, QString taskKey, QString itemKey);
  // A task the server never saw goes with its queued operations; a known one is marked deleted.
  QCoro::Task<> enqueueDeleteTask(QString workspaceId, QString taskKey);
  QCoro::Task<> enqueueMoveStage(QString workspaceId, QString taskKey, qint64 stageId,
                                 std::optional<QString> boardRank);
  QCoro::Task<> enqueueReplaceTags(QString workspaceId, QString taskKey, QList<qint64> tagIds);

  // ---- drain ----
  QCoro::Task<> drainPass(QString workspaceId);
  // Discards a failed operation: a failed creation takes its task and all its queued rows with it; any
  // other is deleted and its task restored from the server. Nothing for a row that is not failed.
  QCoro::Task<> cancelOp(QString opId, QString workspaceId);
  // Makes a failed operation pending again (same op id, so the same Idempotency-Key) and pokes.
  QCoro::Task<> retryOp(QString opId);

  // The next enqueue stamp: the wall clock in milliseconds, but always above the previous stamp.
  qint64 nextEnqueueMs();

 private:
  struct QueuedChange;
  // Commits the change to the task the caller knows by `taskKey`, under the key the task has at the commit.
  QCoro::Task<> commit(QString workspaceId, QString taskKey, QueuedChange change);
  AppTaskOpsCompanion queueRow(const QString& workspaceId, const QString& taskKey, const TaskOp& op,
                               qint64 stamp) const;
  void poke();
  void emitEvent(TaskOpsEvent event);

  QCoro::Task<> drainOnce(QString workspaceId);
  // What an operation's reply brings is written with the ticket taken before its request went (WriteGate):
  // a reply that lands after a sign-out or a switch writes nothing, neither the server's rows nor a
  // follow-up operation.
  QCoro::Task<> processOp(QString workspaceId, TaskOpEntity row, TaskOp op, WriteTicket ticket);
  // The kinds whose reply is the whole task: that reply, or none for another kind or one dropped unsent.
  QCoro::Task<std::optional<api::TaskResponse>> sendWholeTaskOp(QString workspaceId, TaskOpEntity row,
                                                                TaskOp op, qint64 taskId, WriteTicket ticket);
  QCoro::Task<> sendChecklistOp(QString workspaceId, TaskOpEntity row, TaskOp op, qint64 taskId,
                                WriteTicket ticket);
  QCoro::Task<std::optional<qint64>> serverIdFor(QString workspaceId, TaskOpEntity row);
  QCoro::Task<> settle(QString workspaceId, QString taskKey, api::TaskResponse reply, WriteTicket ticket);
  QCoro::Task<> ackAggregate(QString workspaceId, TaskOpEntity row, api::TaskResponse reply,
                             WriteTicket ticket);
  QCoro::Task<> ackByRefetch(QString workspaceId, TaskOpEntity row, qint64 serverId, WriteTicket ticket);
  QCoro::Task<> ackCreation(QString workspaceId, TaskOpEntity row, api::TaskResponse reply,
                            WriteTicket ticket);
  QCoro::Task<> ackAddedItem(QString workspaceId, TaskOpEntity row, QString itemLocalKey,
                             api::TaskChecklistItemResponse reply, WriteTicket ticket);
  QCoro::Task<> failBusiness(QString workspaceId, TaskOpEntity row, TaskOp op, std::optional<QString> code,
                             WriteTicket ticket);
  QCoro::Task<> refetchServerTruth(QString workspaceId, QString taskKey, WriteTicket ticket);
  QCoro::Task<bool> hasPendingToggleOf(QString workspaceId, QString taskKey, QString itemKey);
  QCoro::Task<> markGone(TaskOpEntity row);

  std::shared_ptr<TasksApi> api_;
  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<TaskOpsDao> ops_;
  std::shared_ptr<TasksDao> tasks_;
  std::shared_ptr<TasksRepository> repository_;
  std::shared_ptr<foundation::Clock> clock_;
  qint64 userId_;
  foundation::StreamController<TaskOpsEvent> events_;
  std::function<void()> poke_;
  qint64 lastStamp_ = 0;
  // The "l:" keys the server's replies replaced: a change queued under one reaches its task.
  std::shared_ptr<TaskKeyAliases> aliases_ = std::make_shared<TaskKeyAliases>();
  // The workspaces whose drain runs now, each with whether one more pass was asked for meanwhile.
  QHash<QString, bool> drains_;
  bool disposed_ = false;
};

}  // namespace halvoren
