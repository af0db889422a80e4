// TaskOpsProcessor: the drain (one pass at a time, oldest operation first), the settling of each reply, and
// retry and discard of failed operations. Enqueueing is in task_ops_processor.cpp.
#include "app/core/errors/classify_error.h"
#include "app/core/offline/sync_failure.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/daos/tasks/task_ops_dao.h"
#include "app/core/storage/db/daos/tasks/tasks_dao.h"
#include "app/features/tasks/data/queued_task_op.h"
#include "app/features/tasks/data/task_op_requests.h"
#include "app/features/tasks/data/task_ops_processor.h"
#include "app/features/tasks/data/task_row_builders.h"
#include "app/features/tasks/data/tasks_api.h"
#include "app/features/tasks/data/tasks_exception.h"
#include "app/features/tasks/data/tasks_repository.h"
#include "app/features/tasks/domain/task_keys.h"
#include "foundation/async/debug_print.h"

#include <QtCore/QSet>

namespace halvoren {
namespace {

using foundation::SqlConnection;
using namespace Qt::StringLiterals;

// How the drain treats a failure of sending or settling one operation.
enum class DrainFailure {
  refusal,     // the operation cannot go through as it is (a refusal, a local failure): it fails, the
               // pass goes on
  unreadable,  // the server answered yes, in a reply the client cannot read: the change was made
  stop,        // no answer, 401, a cancelled request: the operation stays pending and the pass ends
};

struct DrainOutcome {
  DrainFailure kind = DrainFailure::stop;
  std::optional<QString> code;
};

bool isCancelled(const std::exception_ptr& failure) {
  return failure && std::holds_alternative<CancelledUiError>(classifyError(failure));
}

// Anything but the network, the session and a cancelled request fails the one operation: no single
// operation can hold back the queue of its workspace.
DrainOutcome drainOutcomeOf(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const TasksException& e) {
    if (e.isNetwork() || isCancelled(e.cause())) return {};
    if (!e.statusCode()) return {DrainFailure::refusal, e.code()};
    if (*e.statusCode() == 401) return {};
    if (*e.statusCode() >= 200 && *e.statusCode() < 300) return {DrainFailure::unreadable, std::nullopt};
    return {DrainFailure::refusal, e.code()};
  } catch (...) {
  }
  if (isNetworkFailure(failure) || isCancelled(failure)) return {};
  return {DrainFailure::refusal, std::nullopt};
}

// The server answered that it does not do this for this user (not the network, not 401, not a reply that
// only failed to decode).
bool isServerRefusal(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const TasksException& e) {
    const std::optional<int>& status = e.statusCode();
    return !e.isNetwork() && status && *status != 401 && !(*status >= 200 && *status < 300);
  } catch (...) {
  }
  return false;
}

QString failureText(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
  }
  return u"unknown failure"_s;
}

}  // namespace

QCoro::Task<> TaskOpsProcessor::drainPass(QString workspaceId) {
  auto self = shared_from_this();
  // One pass per workspace at a time; a pass of another workspace runs beside it.
  if (auto it = drains_.find(workspaceId); it != drains_.end()) {
    *it = true;
    co_return;
  }
  drains_.insert(workspaceId, false);
  std::exception_ptr failure;
  try {
    do {
      drains_[workspaceId] = false;
      co_await drainOnce(workspaceId);
    } while (drains_.value(workspaceId));
  } catch (...) {
    failure = std::current_exception();
  }
  drains_.remove(workspaceId);
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> TaskOpsProcessor::drainOnce(QString workspaceId) {
  auto self = shared_from_this();
  // Each operation is taken up at most once per sweep; one that has to wait waits for the next pass.
  QSet<QString> taken;
  const QString owner = QString::number(userId_);
  while (!disposed_) {
    auto read = [ops = ops_, workspaceId, owner](SqlConnection& c) {
      return std::make_pair(ops->pendingOpsSync(c, workspaceId, owner),
                            ops->failedTaskKeysSync(c, workspaceId));
    };
    const std::pair<QList<TaskOpEntity>, QSet<QString>> queue = co_await db_->run(read);
    const QList<TaskOpEntity>& pending = queue.first;
    const QSet<QString>& failedTasks = queue.second;
    std::optional<TaskOpEntity> next;
    for (const TaskOpEntity& row : pending) {
      if (taken.contains(row.opId)) continue;
      if (failedTasks.contains(row.taskLocalKey)) {
        taken.insert(row.opId);  // behind its task's failed operation
        continue;
      }
      next = row;
      break;
    }
    if (!next) co_return;
    taken.insert(next->opId);

    const std::optional<TaskOp> op = rebuildQueuedOp(*next);
    if (!op) {
      co_await ops_->deleteOp(next->opId);
      continue;
    }
    co_await ops_->incrementAttempts(next->opId);

    const WriteTicket ticket = repository_->ticket();
    std::exception_ptr failure;
    try {
      co_await processOp(workspaceId, *next, *op, ticket);
    } catch (...) {
      failure = std::current_exception();
    }
    if (!failure) continue;
    const DrainOutcome outcome = drainOutcomeOf(failure);
    // Once disposed the session has ended: the row stays as it is for whoever drains it next.
    if (outcome.kind == DrainFailure::stop || disposed_) std::rethrow_exception(failure);
    // A change the server made but whose reply did not decode is settled by reading the task back; a
    // creation cannot be re-keyed without its reply and fails like a refusal, for the user to retry.
    if (outcome.kind == DrainFailure::unreadable && !op->as<CreateTaskOp>()) {
      const std::optional<TaskEntity> task = co_await tasks_->taskByKey(workspaceId, next->taskLocalKey);
      if (task && task->serverId) {
        co_await ackByRefetch(workspaceId, *next, *task->serverId, ticket);
        continue;
      }
    }
    if (!isServerRefusal(failure)) {
      foundation::debugPrint(u"[TaskOps] "_s + next->opType + u" failed and is held for the user: "_s +
                             failureText(failure));
    }
    co_await failBusiness(workspaceId, *next, *op, outcome.code, ticket);
  }
}

QCoro::Task<> TaskOpsProcessor::processOp(QString workspaceId, TaskOpEntity row, TaskOp op,
                                          WriteTicket ticket) {
  // Requests and replies are named locals throughout: g++ 12 mishandles aggregate temporaries and nested
  // co_await inside one co_await expression.
  auto self = shared_from_this();
  const QString key = row.opId;  // the Idempotency-Key, the same on every retry

  if (const auto* create = op.as<CreateTaskOp>()) {
    CreateTaskOp sent = *create;
    // A subtask still naming its parent by the key the parent had before its own acknowledgement.
    if (sent.parentLocalKey) sent.parentLocalKey = aliases_->resolve(workspaceId, *sent.parentLocalKey);
    api::CreateTaskRequest request = TaskOpRequests::create(sent);
    api::TaskResponse reply = co_await api_->createTask(std::move(request), key);
    co_await ackCreation(workspaceId, row, std::move(reply), ticket);
    co_return;
  }

  const std::optional<qint64> taskId = co_await serverIdFor(workspaceId, row);
  if (!taskId) co_return;

  std::optional<api::TaskResponse> task = co_await sendWholeTaskOp(workspaceId, row, op, *taskId, ticket);
  if (task) {
    co_await ackAggregate(workspaceId, row, std::move(*task), ticket);
    co_return;
  }
  if (op.checklistItemKey()) {
    co_await sendChecklistOp(workspaceId, row, op, *taskId, ticket);
    co_return;
  }
  if (const auto* participants = op.as<ReplaceParticipantsOp>()) {
    api::ReplaceTaskParticipantsRequest request;
    request.coExecutorIds = participants->coExecutorIds;
    request.observerIds = participants->observerIds;
    co_await api_->replaceParticipants(*taskId, std::move(request), key);
    co_await ackByRefetch(workspaceId, row, *taskId, ticket);
  } else if (const auto* tags = op.as<ReplaceTagsOp>()) {
    api::ReplaceTaskTagsRequest request;
    request.tagIds = tags->tagIds;
    request.newTags = tags->newTags;
    co_await api_->replaceTags(*taskId, std::move(request), key);
    co_await ackByRefetch(workspaceId, row, *taskId, ticket);
  } else if (op.as<DeleteTaskOp>()) {
    co_await api_->deleteTask(*taskId, key);
    co_await ops_->deleteOp(row.opId);
    const QStringList purged{row.taskLocalKey};
    co_await tasks_->purgeTasks(workspaceId, purged);
    emitEvent(TaskOpsEvent::acked);
  }
}

QCoro::Task<std::optional<api::TaskResponse>> TaskOpsProcessor::sendWholeTaskOp(QString workspaceId,
                                                                                TaskOpEntity row, TaskOp op,
                                                                                qint64 taskId,
                                                                                WriteTicket ticket) {
  auto self = shared_from_this();
  const QString key = row.opId;
  std::optional<api::TaskResponse> task;
  if (const auto* status = op.as<ChangeStatusOp>()) {
    const auto action = TaskOpRequests::statusAction(status->action);
    if (!action) {
      // No server action to send it as: drop it and show the server's state again.
      co_await ops_->deleteOp(row.opId);
      co_await refetchServerTruth(workspaceId, row.taskLocalKey, ticket);
      co_return std::nullopt;
    }
    api::ChangeTaskStatusRequest request;
    request.action = *action;
    request.resultText = status->resultText;
    request.comment = status->comment;
    task = co_await api_->changeStatus(taskId, std::move(request), key);
  } else if (const auto* reschedule = op.as<RescheduleOp>()) {
    api::UpdateTaskRequest request;
    request.dueAt = foundation::DateTime::fromMillisecondsSinceEpoch(reschedule->dueAtMs, /*isUtc=*/true);
    task = co_await api_->updateTask(taskId, std::move(request), key);
  } else if (const auto* delegate = op.as<DelegateOp>()) {
    api::DelegateTaskRequest request;
    request.assigneeId = delegate->assigneeId;
    task = co_await api_->delegateTask(taskId, std::move(request), key);
  } else if (const auto* update = op.as<UpdateTaskOp>()) {
    foundation::Json body = TaskOpRequests::patchBody(update->patch);
    task = co_await api_->patchTask(taskId, std::move(body), key);
  } else if (const auto* move = op.as<MoveStageOp>()) {
    api::UpdateTaskRequest request;
    request.stageId = move->stageId;
    request.boardRank = move->boardRank;
    task = co_await api_->updateTask(taskId, std::move(request), key);
  }
  co_return task;
}

QCoro::Task<> TaskOpsProcessor::sendChecklistOp(QString workspaceId, TaskOpEntity row, TaskOp op,
                                                qint64 taskId, WriteTicket ticket) {
  auto self = shared_from_this();
  const QString key = row.opId;
  if (const auto* add = op.as<AddChecklistItemOp>()) {
    api::AddChecklistItemRequest request;
    request.title = add->title;
    request.assigneeId = add->assigneeId;
    api::TaskChecklistItemResponse reply = co_await api_->addChecklistItem(taskId, std::move(request), key);
    co_await ackAddedItem(workspaceId, row, add->itemLocalKey, std::move(reply), ticket);
  } else if (const auto* toggle = op.as<ToggleChecklistOp>()) {
    const std::optional<qint64> itemId = serverIdOfKey(toggle->itemId);
    if (!itemId) {
      co_await ops_->deleteOp(row.opId);  // the item never reached the server
      co_return;
    }
    api::UpdateChecklistItemRequest request;
    request.isDone = toggle->isDone;
    api::TaskChecklistItemResponse reply =
        co_await api_->updateChecklistItem(taskId, *itemId, std::move(request), key);
    co_await ops_->deleteOp(row.opId);
    // A later toggle of the same item is still on its way: its own reply will tell the final state.
    const bool superseded = co_await hasPendingToggleOf(workspaceId, row.taskLocalKey, toggle->itemId);
    if (!superseded) {
      co_await repository_->applyAuthoritativeChecklistItem(std::move(reply), row.taskLocalKey, workspaceId,
                                                            ticket);
    }
    emitEvent(TaskOpsEvent::acked);
  } else if (const auto* rename = op.as<RenameChecklistItemOp>()) {
    const std::optional<qint64> itemId = serverIdOfKey(rename->itemId);
    if (!itemId) {
      co_await ops_->deleteOp(row.opId);
      co_return;
    }
    api::UpdateChecklistItemRequest request;
    request.title = rename->title;
    api::TaskChecklistItemResponse reply =
        co_await api_->updateChecklistItem(taskId, *itemId, std::move(request), key);
    co_await ops_->deleteOp(row.opId);
    co_await repository_->applyAuthoritativeChecklistItem(std::move(reply), row.taskLocalKey, workspaceId,
                                                          ticket);
    emitEvent(TaskOpsEvent::acked);
  } else if (const auto* removeItem = op.as<DeleteChecklistItemOp>()) {
    if (const std::optional<qint64> itemId = serverIdOfKey(removeItem->itemId)) {
      co_await api_->deleteChecklistItem(taskId, *itemId, key);
    }
    co_await ops_->deleteOp(row.opId);
    emitEvent(TaskOpsEvent::acked);
  }
}

QCoro::Task<std::optional<qint64>> TaskOpsProcessor::serverIdFor(QString workspaceId, TaskOpEntity row) {
  auto self = shared_from_this();
  const std::optional<TaskEntity> task = co_await tasks_->taskByKey(workspaceId, row.taskLocalKey);
  if (!task) {
    co_await markGone(row);
    co_return std::nullopt;
  }
  if (task->serverId) co_return task->serverId;
  // Not created on the server yet: wait for the creation while it is still queued.
  const QList<TaskOpEntity> queued = co_await ops_->opsOf(workspaceId, row.taskLocalKey);
  for (const TaskOpEntity& other : queued) {
    if (other.opType == u"createTask"_s && other.status == TaskOpsDao::pendingStatus) co_return std::nullopt;
  }
  co_await markGone(row);
  co_return std::nullopt;
}

QCoro::Task<> TaskOpsProcessor::markGone(TaskOpEntity row) {
  auto self = shared_from_this();
  co_await ops_->markFailed(row.opId, TasksDao::taskGoneCode);
  emitEvent(TaskOpsEvent::failed);
}

QCoro::Task<> TaskOpsProcessor::settle(QString workspaceId, QString taskKey, api::TaskResponse reply,
                                       WriteTicket ticket) {
  auto self = shared_from_this();
  // Later changes of the task keep their optimistic rows until the last one is settled.
  const QList<TaskOpEntity> queued = co_await ops_->opsOf(workspaceId, taskKey);
  if (!queued.isEmpty()) co_return;
  co_await repository_->applyAuthoritativeTask(userId_, std::move(reply), workspaceId, ticket);
}

QCoro::Task<> TaskOpsProcessor::ackAggregate(QString workspaceId, TaskOpEntity row, api::TaskResponse reply,
                                             WriteTicket ticket) {
  auto self = shared_from_this();
  co_await ops_->deleteOp(row.opId);
  co_await settle(workspaceId, row.taskLocalKey, std::move(reply), ticket);
  emitEvent(TaskOpsEvent::acked);
}

QCoro::Task<> TaskOpsProcessor::ackByRefetch(QString workspaceId, TaskOpEntity row, qint64 serverId,
                                             WriteTicket ticket) {
  auto self = shared_from_this();
  co_await ops_->deleteOp(row.opId);
  const QList<TaskOpEntity> queued = co_await ops_->opsOf(workspaceId, row.taskLocalKey);
  if (queued.isEmpty()) {
    api::TaskResponse fresh = co_await api_->getTask(serverId);
    co_await repository_->applyAuthoritativeTask(userId_, std::move(fresh), workspaceId, ticket);
  }
  emitEvent(TaskOpsEvent::acked);
}

QCoro::Task<> TaskOpsProcessor::ackCreation(QString workspaceId, TaskOpEntity row, api::TaskResponse reply,
                                            WriteTicket ticket) {
  auto self = shared_from_this();
  const QString oldKey = row.taskLocalKey;
  const QString newKey = serverTaskKey(reply.id);
  // Used only when the task was deleted here while its creation was on its way: the server's new task is
  // kept marked deleted until its own deletion has gone out, so that it neither comes back nor stays.
  const qint64 stamp = nextEnqueueMs();
  TaskWritePlan discarded = TaskRowBuilders::taskPlan(workspaceId, userId_, reply);
  discarded.task.isDeleted = true;
  discarded.task.syncedAtMs = stamp;
  const AppTaskOpsCompanion deletion = queueRow(workspaceId, newKey, DeleteTaskOp{}, stamp);
  auto rekey = [ops = ops_, tasks = tasks_, aliases = aliases_, workspaceId, owner = QString::number(userId_),
                opId = row.opId, oldKey, newKey, serverId = reply.id, discarded, deletion](SqlConnection& c) {
    bool kept = true;
    c.transaction([&] {
      ops->deleteOpSync(c, opId);
      if (!tasks->taskByKeySync(c, workspaceId, oldKey)) {
        // Either deleted here meanwhile, or already re-keyed by another acknowledgement of this creation
        // (a drainer of an earlier session that sent it too): only the first has no row under either key.
        kept = false;
        if (!tasks->taskByKeySync(c, workspaceId, newKey)) {
          tasks->insertLocalTaskSync(c, discarded.task, {});
          ops->insertOpSync(c, deletion);
        }
        return;
      }
      tasks->rekeyTaskSync(c, workspaceId, oldKey, newKey, serverId);
      aliases->add(workspaceId, oldKey, newKey, serverId);
      // Subtasks created under the new task before it reached the server now name it by its server id.
      for (const TaskOpEntity& queued : ops->pendingOpsSync(c, workspaceId, owner)) {
        const std::optional<TaskOp> op = rebuildQueuedOp(queued);
        const auto* create = op ? op->as<CreateTaskOp>() : nullptr;
        if (!create || create->parentLocalKey != oldKey) continue;
        CreateTaskOp child = *create;
        child.parentLocalKey = newKey;
        child.parentTaskId = serverId;
        ops->rewritePayloadSync(c, queued.opId, queuedOpPayload(child));
      }
    });
    return kept;
  };
  // The rekey tells whether the task was kept; a ticket that no longer holds runs nothing.
  auto kept = std::make_shared<bool>(false);
  auto rekeyed = [rekey, kept](SqlConnection& c) { *kept = rekey(c); };
  co_await db_->runFor(ticket, rekeyed);
  if (*kept) co_await settle(workspaceId, newKey, std::move(reply), ticket);
  emitEvent(TaskOpsEvent::acked);
}

QCoro::Task<> TaskOpsProcessor::ackAddedItem(QString workspaceId, TaskOpEntity row, QString itemLocalKey,
                                             api::TaskChecklistItemResponse reply, WriteTicket ticket) {
  auto self = shared_from_this();
  const QString newItemKey = serverTaskKey(reply.id);
  // Used only when the item was deleted here while its addition was on its way.
  const AppTaskOpsCompanion deletion =
      queueRow(workspaceId, row.taskLocalKey, DeleteChecklistItemOp{.itemId = newItemKey}, nextEnqueueMs());
  auto settleItem = [ops = ops_, tasks = tasks_, repository = repository_, aliases = aliases_, workspaceId,
                     row, itemLocalKey, newItemKey, reply, deletion](SqlConnection& c) {
    c.transaction([&] {
      ops->deleteOpSync(c, row.opId);
      if (!tasks->hasChecklistItemSync(c, workspaceId, row.taskLocalKey, itemLocalKey)) {
        // Deleted locally meanwhile: the server's new item goes too, instead of coming back here. An item
        // already under its server key was settled by another acknowledgement of the same addition.
        if (!tasks->hasChecklistItemSync(c, workspaceId, row.taskLocalKey, newItemKey)) {
          ops->insertOpSync(c, deletion);
        }
        return;
      }
      tasks->rekeyChecklistItemSync(c, workspaceId, row.taskLocalKey, itemLocalKey, newItemKey);
      aliases->add(workspaceId, itemLocalKey, newItemKey, reply.id);
      // Changes made to the item while it was local follow it to its server key and are sent after this.
      bool followed = false;
      for (const TaskOpEntity& queued : ops->opsOfSync(c, workspaceId, row.taskLocalKey)) {
        const std::optional<TaskOp> op = rebuildQueuedOp(queued);
        if (!op || op->checklistItemKey() != itemLocalKey) continue;
        ops->rewritePayloadSync(c, queued.opId, queuedOpPayload(op->withChecklistItemKey(newItemKey)));
        followed = true;
      }
      // Their own replies will bring the final state; this one would undo them on screen meanwhile.
      if (!followed) repository->applyAuthoritativeChecklistItemSync(c, reply, row.taskLocalKey, workspaceId);
    });
  };
  co_await db_->runFor(ticket, settleItem);
  emitEvent(TaskOpsEvent::acked);
}

QCoro::Task<bool> TaskOpsProcessor::hasPendingToggleOf(QString workspaceId, QString taskKey,
                                                       QString itemKey) {
  auto self = shared_from_this();
  const QList<TaskOpEntity> rows = co_await ops_->opsOf(workspaceId, taskKey);
  for (const TaskOpEntity& queued : rows) {
    if (queued.status != TaskOpsDao::pendingStatus || queued.opType != u"toggleChecklist"_s) continue;
    const std::optional<TaskOp> op = rebuildQueuedOp(queued);
    const auto* toggle = op ? op->as<ToggleChecklistOp>() : nullptr;
    if (toggle && toggle->itemId == itemKey) co_return true;
  }
  co_return false;
}

QCoro::Task<> TaskOpsProcessor::failBusiness(QString workspaceId, TaskOpEntity row, TaskOp op,
                                             std::optional<QString> code, WriteTicket ticket) {
  auto self = shared_from_this();
  co_await ops_->markFailed(row.opId, code);
  // A refused creation keeps its local task, for the user to retry or discard.
  if (!op.as<CreateTaskOp>()) co_await refetchServerTruth(workspaceId, row.taskLocalKey, ticket);
  emitEvent(TaskOpsEvent::failed);
}

QCoro::Task<> TaskOpsProcessor::refetchServerTruth(QString workspaceId, QString taskKey, WriteTicket ticket) {
  auto self = shared_from_this();
  const std::optional<TaskEntity> task = co_await tasks_->taskByKey(workspaceId, taskKey);
  if (!task || !task->serverId) co_return;
  co_await tasks_->clearTaskStamp(workspaceId, taskKey);
  std::optional<api::TaskResponse> fresh;
  std::exception_ptr failure;
  try {
    fresh = co_await api_->getTask(*task->serverId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (fresh) {
    co_await repository_->applyAuthoritativeTask(userId_, std::move(*fresh), workspaceId, ticket);
    co_return;
  }
  // The server no longer shows the task to this user.
  if (isServerRefusal(failure)) {
    const QStringList purged{taskKey};
    co_await tasks_->purgeTasks(workspaceId, purged);
    co_return;
  }
  // No answer, 401, an unreadable answer: the cleared stamp lets the next pull sync correct the row.
  try {
    std::rethrow_exception(failure);
  } catch (const TasksException&) {
    co_return;
  }
}

QCoro::Task<> TaskOpsProcessor::cancelOp(QString opId, QString workspaceId) {
  auto self = shared_from_this();
  const std::optional<TaskOpEntity> row = co_await ops_->opById(opId);
  if (!row || row->status != TaskOpsDao::failedStatus || row->workspaceId != workspaceId ||
      row->ownerUserId != QString::number(userId_)) {
    co_return;
  }
  if (row->opType == u"createTask"_s) {
    auto discard = [ops = ops_, tasks = tasks_, workspaceId, key = row->taskLocalKey](SqlConnection& c) {
      c.transaction([&] {
        ops->deleteOpsOfTaskSync(c, workspaceId, key);
        tasks->purgeTasksSync(c, workspaceId, {key});
      });
    };
    co_await db_->run(discard);
    co_return;
  }
  co_await ops_->deleteOp(opId);
  // The member's own discard: the server's task it brings back belongs to the session of this moment.
  co_await refetchServerTruth(workspaceId, row->taskLocalKey, repository_->ticket());
  poke();
}

QCoro::Task<> TaskOpsProcessor::retryOp(QString opId) {
  auto self = shared_from_this();
  const std::optional<TaskOpEntity> row = co_await ops_->opById(opId);
  if (!row || row->status != TaskOpsDao::failedStatus || row->ownerUserId != QString::number(userId_))
    co_return;
  co_await ops_->markPending(opId);
  poke();
}

}  // namespace halvoren
