// TaskOpsProcessor: construction, events and the enqueue operations (the drain is in
// task_ops_processor_drain.cpp).
#include "app/features/tasks/data/task_ops_processor.h"

#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/daos/tasks/task_ops_dao.h"
#include "app/core/storage/db/daos/tasks/tasks_dao.h"
#include "app/features/tasks/data/queued_task_op.h"
#include "app/features/tasks/data/task_pseudo_payload.h"
#include "app/features/tasks/domain/task_keys.h"
#include "app/features/tasks/domain/task_op_decode_exception.h"
#include "app/features/tasks/domain/task_payload.h"
#include "foundation/async/clock.h"

#include <QtCore/QUuid>

#include <algorithm>

namespace halvoren {
namespace {

using foundation::ColumnValue;
using foundation::Json;
using foundation::SqlConnection;
using namespace Qt::StringLiterals;

QString newOpId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// The local status a status action is expected to give; none leaves the status as it is.
std::optional<QString> optimisticStatus(const QString& action, const QString& payload) {
  if (action == u"START"_s || action == u"RESUME"_s || action == u"RETURN"_s || action == u"REOPEN"_s) {
    return u"IN_PROGRESS"_s;
  }
  if (action == u"DEFER"_s) return u"DEFERRED"_s;
  if (action == u"ACCEPT"_s) return u"DONE"_s;
  if (action == u"COMPLETE"_s) {
    return TaskPayload::decode(payload).isTrue("needsAcceptance") ? u"PENDING_REVIEW"_s : u"DONE"_s;
  }
  return std::nullopt;
}

// Each entry replaces or adds its key; a payload that is not a JSON object stays as it is.
QString mergedPayload(const QString& payload, const Json& entries) {
  Json object = Json::parse(payload.toStdString(), nullptr, /*allow_exceptions=*/false);
  if (!object.is_object()) return payload;
  for (auto it = entries.begin(); it != entries.end(); ++it) object[it.key()] = it.value();
  return QString::fromUtf8(foundation::dumpJson(object));
}

[[noreturn]] void badPatch(const char* key, const char* expected) {
  throw TaskPayloadException(u"Task patch \""_s + QString::fromLatin1(key) + u"\" must be "_s +
                             QString::fromLatin1(expected));
}

std::optional<qint64> nullableId(const Json& patch, const char* key) {
  const Json& value = patch.at(key);
  if (value.is_null()) return std::nullopt;
  if (!value.is_number_integer()) badPatch(key, "an integer or null");
  return truncatedJsonInteger(value, key);
}

// The columns a patch changes besides the payload; throws for a key of the wrong JSON type.
void patchColumns(const Json& patch, AppTasksCompanion& update) {
  if (const auto it = patch.find("title"); it != patch.end()) {
    if (!it->is_string()) badPatch("title", "text");
    update.title = QString::fromStdString(it->get<std::string>());
  }
  if (const auto it = patch.find("dueAt"); it != patch.end()) {
    std::optional<qint64> ms;
    if (it->is_string()) {
      if (auto instant = foundation::DateTime::tryParse(QString::fromStdString(it->get<std::string>()))) {
        ms = instant->millisecondsSinceEpoch();
      }
    }
    update.dueAtMs = ColumnValue<qint64>::ofNullable(ms);
  }
  if (const auto it = patch.find("isConfidential"); it != patch.end()) {
    if (!it->is_boolean()) badPatch("isConfidential", "a bool");
    update.isConfidential = it->get<bool>();
  }
  if (const auto it = patch.find("scopeType"); it != patch.end()) {
    if (!it->is_string()) badPatch("scopeType", "text");
    update.scopeType = QString::fromStdString(it->get<std::string>());
  }
  if (patch.contains("scopeId"))
    update.scopeId = ColumnValue<qint64>::ofNullable(nullableId(patch, "scopeId"));
  if (patch.contains("projectId")) {
    update.projectId = ColumnValue<qint64>::ofNullable(nullableId(patch, "projectId"));
  }
}

}  // namespace

// The local writes of one change and the queue row that records it, committed together. The task's
// creation, an item's addition or a subtask parent's creation may be acknowledged between the call and the
// commit: every key is resolved inside the commit's transaction, so that the change writes and names what
// it touches by the key it has there, and is neither lost nor sent twice.
struct TaskOpsProcessor::QueuedChange {
  // A change of one checklist item, by the key the caller holds.
  struct ItemChange {
    QString key;
    TaskOp op;
    std::function<void(SqlConnection&, const QString& taskKey, const QString& itemKey)> writes;
    // What is written instead when the item is still unknown to the server at the commit (nothing is sent).
    std::function<void(SqlConnection&, const QString& taskKey)> whileLocal;
  };

  // Gets the task's key at the commit; false when there is nothing to send (the row is not queued).
  std::function<bool(SqlConnection&, const QString& taskKey)> localWrites;
  std::optional<AppTaskOpsCompanion> row;  // none: nothing to send
  std::optional<ItemChange> item;          // needs `row`
  std::optional<CreateTaskOp> creation;    // the row's creation, whose parent is resolved at the commit
};

TaskOpsProcessor::TaskOpsProcessor(std::shared_ptr<TasksApi> api, std::shared_ptr<AppDatabase> db,
                                   std::shared_ptr<TaskOpsDao> ops, std::shared_ptr<TasksDao> tasks,
                                   std::shared_ptr<TasksRepository> repository,
                                   std::shared_ptr<foundation::Clock> clock, qint64 userId)
    : api_(std::move(api)),
      db_(std::move(db)),
      ops_(std::move(ops)),
      tasks_(std::move(tasks)),
      repository_(std::move(repository)),
      clock_(std::move(clock)),
      userId_(userId) {}

TaskOpsProcessor::~TaskOpsProcessor() { dispose(); }

void TaskOpsProcessor::dispose() {
  if (disposed_) return;
  disposed_ = true;
  poke_ = nullptr;
  events_.close();
}

void TaskOpsProcessor::emitEvent(TaskOpsEvent event) {
  if (!disposed_) events_.add(event);
}

void TaskOpsProcessor::poke() {
  if (poke_) poke_();
}

qint64 TaskOpsProcessor::nextEnqueueMs() {
  lastStamp_ = std::max(clock_->nowMs(), lastStamp_ + 1);
  return lastStamp_;
}

AppTaskOpsCompanion TaskOpsProcessor::queueRow(const QString& workspaceId, const QString& taskKey,
                                               const TaskOp& op, qint64 stamp) const {
  AppTaskOpsCompanion row =
      AppTaskOpsCompanion::insert(newOpId(), workspaceId, taskKey, op.opType(), queuedOpPayload(op), stamp);
  row.ownerUserId = QString::number(userId_);
  return row;
}

namespace {

// The key a task has inside this transaction: its server key once its creation was acknowledged, unless
// the task is still found only under the key the caller holds.
QString currentTaskKey(SqlConnection& c, const TasksDao& tasks, const TaskKeyAliases& aliases,
                       const QString& workspaceId, const QString& key) {
  const QString resolved = aliases.resolve(workspaceId, key);
  if (resolved != key && !tasks.taskByKeySync(c, workspaceId, resolved) &&
      tasks.taskByKeySync(c, workspaceId, key)) {
    return key;
  }
  return resolved;
}

// The writes of a change that sets columns of the task's row.
std::function<bool(SqlConnection&, const QString&)> rowWrites(std::shared_ptr<TasksDao> tasks,
                                                              QString workspaceId, AppTasksCompanion update) {
  return [tasks = std::move(tasks), workspaceId = std::move(workspaceId), update](SqlConnection& c,
                                                                                  const QString& key) {
    tasks->writeLocalSync(c, workspaceId, key, update);
    return true;
  };
}

}  // namespace

QCoro::Task<> TaskOpsProcessor::commit(QString workspaceId, QString taskKey, QueuedChange change) {
  auto self = shared_from_this();
  auto job = [ops = ops_, tasks = tasks_, aliases = aliases_, workspaceId, callerKey = taskKey,
              change = std::move(change)](SqlConnection& c) {
    bool queued = false;
    c.transaction([&] {
      const QString taskKey = currentTaskKey(c, *tasks, *aliases, workspaceId, callerKey);
      const bool send = !change.localWrites || change.localWrites(c, taskKey);
      if (!send || !change.row) return;
      AppTaskOpsCompanion row = *change.row;
      row.taskLocalKey = taskKey;
      if (const auto& item = change.item) {
        const QString itemKey = aliases->resolve(workspaceId, item->key);
        if (item->whileLocal && !serverIdOfKey(itemKey)) {
          item->whileLocal(c, taskKey);
          return;
        }
        item->writes(c, taskKey, itemKey);
        if (itemKey != item->key) row.payload = queuedOpPayload(item->op.withChecklistItemKey(itemKey));
      }
      if (const auto& creation = change.creation; creation && creation->parentLocalKey) {
        // A subtask whose parent the server has acknowledged since the screen took the parent's key.
        const QString parentKey = currentTaskKey(c, *tasks, *aliases, workspaceId, *creation->parentLocalKey);
        if (parentKey != *creation->parentLocalKey) {
          CreateTaskOp op = *creation;
          op.parentLocalKey = parentKey;
          op.parentTaskId = serverIdOfKey(parentKey);
          row.payload = queuedOpPayload(op);
          AppTasksCompanion parent{.parentLocalKey = parentKey};
          if (const std::optional<TaskEntity> child = tasks->taskByKeySync(c, workspaceId, taskKey);
              child && op.parentTaskId) {
            parent.payload = mergedPayload(child->payload, Json{{"parentTaskId", *op.parentTaskId}});
          }
          tasks->writeLocalSync(c, workspaceId, taskKey, parent);
        }
      }
      ops->insertOpSync(c, row);
      queued = true;
    });
    return queued;
  };
  // Nothing to send, nothing to wake the drain for.
  if (co_await db_->run(job)) poke();
}

QCoro::Task<QString> TaskOpsProcessor::enqueueCreate(QString workspaceId, TaskCreation creation) {
  auto self = shared_from_this();
  const qint64 assigneeId = creation.assigneeId.value_or(userId_);
  creation.assigneeId = assigneeId;
  const QString key = newLocalTaskKey();
  const qint64 stamp = nextEnqueueMs();
  std::optional<qint64> dueMs;
  if (creation.dueAt) dueMs = creation.dueAt->millisecondsSinceEpoch();

  const CreateTaskOp op{.title = creation.title,
                        .assigneeId = assigneeId,
                        .dueAtMs = dueMs,
                        .projectId = creation.projectId,
                        .parentTaskId = creation.parentTaskId,
                        .parentLocalKey = creation.parentLocalKey,
                        .description = creation.description,
                        .priority = creation.priority,
                        .scopeType = creation.scopeType,
                        .scopeId = creation.scopeId,
                        .isConfidential = creation.isConfidential,
                        .needsAcceptance = creation.needsAcceptance,
                        .coExecutorIds = creation.coExecutorIds,
                        .observerIds = creation.observerIds};

  const AppTasksCompanion row = AppTasksCompanion::insert(
      workspaceId, key, taskPseudoPayload(creation, userId_, stamp), creation.title, u"NEW"_s,
      {.dueAtMs = ColumnValue<qint64>::ofNullable(dueMs),
       .projectId = ColumnValue<qint64>::ofNullable(creation.projectId),
       .parentLocalKey = ColumnValue<QString>::ofNullable(creation.parentLocalKey),
       .scopeType = creation.scopeType.value_or(u"NONE"_s),
       .scopeId = ColumnValue<qint64>::ofNullable(creation.scopeId),
       .isConfidential = creation.isConfidential,
       .roleDo = assigneeId == userId_,
       .roleDelegated = true,
       .roleHelp = creation.coExecutorIds.contains(userId_),
       .roleWatch = creation.observerIds.contains(userId_),
       .createdAtMs = stamp,
       .syncedAtMs = stamp});
  QList<AppTaskParticipantsCompanion> participants = {
      AppTaskParticipantsCompanion::insert(workspaceId, key, userId_, u"CREATOR"_s),
      AppTaskParticipantsCompanion::insert(workspaceId, key, assigneeId, u"ASSIGNEE"_s)};
  for (qint64 id : creation.coExecutorIds) {
    participants.append(AppTaskParticipantsCompanion::insert(workspaceId, key, id, u"CO_EXECUTOR"_s));
  }
  for (qint64 id : creation.observerIds) {
    participants.append(AppTaskParticipantsCompanion::insert(workspaceId, key, id, u"OBSERVER"_s));
  }

  QueuedChange change{.localWrites =
                          [tasks = tasks_, row, participants](SqlConnection& c, const QString&) {
                            tasks->insertLocalTaskSync(c, row, participants);
                            return true;
                          },
                      .row = queueRow(workspaceId, key, op, stamp),
                      .creation = op};
  co_await commit(workspaceId, key, std::move(change));
  co_return key;
}

QCoro::Task<> TaskOpsProcessor::enqueueStatusChange(QString workspaceId, QString taskKey, QString action,
                                                    std::optional<QString> comment,
                                                    std::optional<QString> resultText) {
  auto self = shared_from_this();
  const qint64 stamp = nextEnqueueMs();
  const ChangeStatusOp op{.action = action, .resultText = resultText, .comment = comment};
  QueuedChange change{.localWrites =
                          [tasks = tasks_, workspaceId, action, stamp](SqlConnection& c, const QString& key) {
                            const std::optional<TaskEntity> task = tasks->taskByKeySync(c, workspaceId, key);
                            if (!task) return false;
                            if (const auto status = optimisticStatus(action, task->payload)) {
                              tasks->writeLocalSync(
                                  c, workspaceId, key,
                                  AppTasksCompanion{.status = *status, .syncedAtMs = stamp});
                            }
                            return true;
                          },
                      .row = queueRow(workspaceId, taskKey, op, stamp)};
  co_await commit(workspaceId, taskKey, std::move(change));
}

QCoro::Task<> TaskOpsProcessor::enqueueToggleChecklist(QString workspaceId, QString taskKey, QString itemKey,
                                                       bool isDone) {
  auto self = shared_from_this();
  itemKey = aliases_->resolve(workspaceId, itemKey);
  const qint64 stamp = nextEnqueueMs();
  const ToggleChecklistOp op{.itemId = itemKey, .isDone = isDone};
  QueuedChange change{.row = queueRow(workspaceId, taskKey, op, stamp),
                      .item = QueuedChange::ItemChange{
                          .key = itemKey,
                          .op = op,
                          .writes = [tasks = tasks_, workspaceId, isDone, stamp](
                                        SqlConnection& c, const QString& task, const QString& item) {
                            tasks->writeLocalChecklistDoneSync(c, workspaceId, task, item, isDone, stamp);
                          }}};
  co_await commit(workspaceId, taskKey, std::move(change));
}

QCoro::Task<> TaskOpsProcessor::enqueueReschedule(QString workspaceId, QString taskKey,
                                                  foundation::DateTime dueAt) {
  auto self = shared_from_this();
  const qint64 stamp = nextEnqueueMs();
  const qint64 dueMs = dueAt.millisecondsSinceEpoch();
  QueuedChange change{.localWrites = rowWrites(tasks_, workspaceId, {.dueAtMs = dueMs, .syncedAtMs = stamp}),
                      .row = queueRow(workspaceId, taskKey, RescheduleOp{.dueAtMs = dueMs}, stamp)};
  co_await commit(workspaceId, taskKey, std::move(change));
}

QCoro::Task<> TaskOpsProcessor::enqueueDelegate(QString workspaceId, QString taskKey, qint64 assigneeId) {
  auto self = shared_from_this();
  const qint64 stamp = nextEnqueueMs();
  QueuedChange change{.localWrites =
                          [tasks = tasks_, workspaceId, assigneeId, user = userId_, stamp](
                              SqlConnection& c, const QString& key) {
                            tasks->writeLocalAssigneeSync(c, workspaceId, key, assigneeId, user, stamp);
                            return true;
                          },
                      .row = queueRow(workspaceId, taskKey, DelegateOp{.assigneeId = assigneeId}, stamp)};
  co_await commit(workspaceId, taskKey, std::move(change));
}

QCoro::Task<> TaskOpsProcessor::enqueueUpdate(QString workspaceId, QString taskKey, Json patch) {
  auto self = shared_from_this();
  if (!patch.is_object() || patch.empty()) co_return;
  AppTasksCompanion columns;
  patchColumns(patch, columns);  // throws before anything is written
  const qint64 stamp = nextEnqueueMs();
  columns.syncedAtMs = stamp;
  QueuedChange change{
      .localWrites =
          [tasks = tasks_, workspaceId, patch, columns](SqlConnection& c, const QString& key) {
            const std::optional<TaskEntity> task = tasks->taskByKeySync(c, workspaceId, key);
            if (!task) return false;
            AppTasksCompanion update = columns;
            Json local = patch;
            if (update.projectId.isPresent() && update.projectId.value() != task->projectId &&
                !patch.contains("stageId")) {
              // A task moved to another project leaves the old project's stage; the server's answer names
              // the new one.
              update.stageId = ColumnValue<qint64>::null();
              local["stageId"] = nullptr;
            }
            update.payload = mergedPayload(task->payload, local);
            tasks->writeLocalSync(c, workspaceId, key, update);
            return true;
          },
      .row = queueRow(workspaceId, taskKey, UpdateTaskOp{.patch = patch}, stamp)};
  co_await commit(workspaceId, taskKey, std::move(change));
}

QCoro::Task<> TaskOpsProcessor::enqueueReplaceParticipants(QString workspaceId, QString taskKey,
                                                           QList<qint64> coExecutorIds,
                                                           QList<qint64> observerIds) {
  auto self = shared_from_this();
  const qint64 stamp = nextEnqueueMs();
  const ReplaceParticipantsOp op{.coExecutorIds = coExecutorIds, .observerIds = observerIds};
  QueuedChange change{.localWrites =
                          [tasks = tasks_, workspaceId, coExecutorIds, observerIds, user = userId_, stamp](
                              SqlConnection& c, const QString& key) {
                            tasks->writeLocalParticipantsSync(c, workspaceId, key, coExecutorIds, user,
                                                              observerIds, stamp);
                            return true;
                          },
                      .row = queueRow(workspaceId, taskKey, op, stamp)};
  co_await commit(workspaceId, taskKey, std::move(change));
}

QCoro::Task<> TaskOpsProcessor::enqueueAddChecklistItem(QString workspaceId, QString taskKey, QString title) {
  auto self = shared_from_this();
  const QString itemKey = newLocalTaskKey();
  const qint64 stamp = nextEnqueueMs();
  const Json itemPayload = {{"title", title.toStdString()}, {"assigneeId", nullptr}};
  const AppTaskChecklistItemsCompanion item = AppTaskChecklistItemsCompanion::insert(
      workspaceId, taskKey, itemKey, title, QString::fromUtf8(foundation::dumpJson(itemPayload)),
      {.isDone = false, .syncedAtMs = stamp});
  const AddChecklistItemOp op{.itemLocalKey = itemKey, .title = title, .assigneeId = std::nullopt};
  // Items added here follow the server's items in the order they were added, not in the random order of
  // their keys.
  QueuedChange change{.localWrites =
                          [tasks = tasks_, item, workspaceId](SqlConnection& c, const QString& key) {
                            AppTaskChecklistItemsCompanion placed = item;
                            placed.taskLocalKey = key;
                            placed.position =
                                tasks->nextChecklistPositionSync(c, workspaceId, key, localItemPosition);
                            tasks->insertLocalChecklistItemSync(c, placed);
                            return true;
                          },
                      .row = queueRow(workspaceId, taskKey, op, stamp)};
  co_await commit(workspaceId, taskKey, std::move(change));
}

QCoro::Task<> TaskOpsProcessor::enqueueDeleteChecklistItem(QString workspaceId, QString taskKey,
                                                           QString itemKey) {
  auto self = shared_from_this();
  itemKey = aliases_->resolve(workspaceId, itemKey);
  const qint64 stamp = nextEnqueueMs();
  const DeleteChecklistItemOp op{.itemId = itemKey};
  QueuedChange change{.row = queueRow(workspaceId, taskKey, op, stamp),
                      .item = QueuedChange::ItemChange{
                          .key = itemKey,
                          .op = op,
                          .writes = [tasks = tasks_, workspaceId](SqlConnection& c, const QString& task,
                                                                  const QString& item) {
                            tasks->deleteChecklistItemLocalSync(c, workspaceId, task, item);
                          }}};
  if (!serverIdOfKey(itemKey)) {
    // The server never saw the item: it goes with every queued change that names it, its addition included.
    change.item->whileLocal = [tasks = tasks_, ops = ops_, workspaceId, itemKey](SqlConnection& c,
                                                                                 const QString& task) {
      tasks->deleteChecklistItemLocalSync(c, workspaceId, task, itemKey);
      for (const TaskOpEntity& row : ops->opsOfSync(c, workspaceId, task)) {
        const std::optional<TaskOp> queuedOp = rebuildQueuedOp(row);
        if (queuedOp && queuedOp->checklistItemKey() == itemKey) ops->deleteOpSync(c, row.opId);
      }
    };
  }
  co_await commit(workspaceId, taskKey, std::move(change));
}

QCoro::Task<> TaskOpsProcessor::enqueueDeleteTask(QString workspaceId, QString taskKey) {
  auto self = shared_from_this();
  const qint64 stamp = nextEnqueueMs();
  QueuedChange change{
      .localWrites =
          [tasks = tasks_, ops = ops_, workspaceId, stamp](SqlConnection& c, const QString& key) {
            const std::optional<TaskEntity> task = tasks->taskByKeySync(c, workspaceId, key);
            if (!task) return false;
            if (!task->serverId) {
              // The server never saw it: it goes with its queued changes, and nothing is sent.
              ops->deleteOpsOfTaskSync(c, workspaceId, key);
              tasks->purgeTasksSync(c, workspaceId, {key});
              return false;
            }
            // Changes queued earlier stay and are sent before the deletion.
            tasks->writeLocalSync(c, workspaceId, key,
                                  AppTasksCompanion{.isDeleted = true, .syncedAtMs = stamp});
            return true;
          },
      .row = queueRow(workspaceId, taskKey, DeleteTaskOp{}, stamp)};
  co_await commit(workspaceId, taskKey, std::move(change));
}

QCoro::Task<> TaskOpsProcessor::enqueueMoveStage(QString workspaceId, QString taskKey, qint64 stageId,
                                                 std::optional<QString> boardRank) {
  auto self = shared_from_this();
  const qint64 stamp = nextEnqueueMs();
  QueuedChange change{
      .localWrites = rowWrites(tasks_, workspaceId,
                               {.stageId = stageId,
                                .boardRank = ColumnValue<QString>::ofNullable(boardRank),
                                .syncedAtMs = stamp}),
      .row = queueRow(workspaceId, taskKey, MoveStageOp{.stageId = stageId, .boardRank = boardRank}, stamp)};
  co_await commit(workspaceId, taskKey, std::move(change));
}

QCoro::Task<> TaskOpsProcessor::enqueueReplaceTags(QString workspaceId, QString taskKey,
                                                   QList<qint64> tagIds) {
  auto self = shared_from_this();
  Json ids = Json::array();
  for (qint64 id : tagIds) ids.push_back(id);
  const qint64 stamp = nextEnqueueMs();
  QueuedChange change{
      .localWrites =
          [tasks = tasks_, workspaceId, tags = Json{{"tagIds", ids}}, stamp](SqlConnection& c,
                                                                             const QString& key) {
            const std::optional<TaskEntity> task = tasks->taskByKeySync(c, workspaceId, key);
            if (!task) return false;
            tasks->writeLocalSync(
                c, workspaceId, key,
                AppTasksCompanion{.payload = mergedPayload(task->payload, tags), .syncedAtMs = stamp});
            return true;
          },
      .row = queueRow(workspaceId, taskKey, ReplaceTagsOp{.tagIds = tagIds, .newTags = {}}, stamp)};
  co_await commit(workspaceId, taskKey, std::move(change));
}

}  // namespace halvoren
