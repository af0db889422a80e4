#include "app/features/tasks/application/task_ops_outbox.h"

#include "app/core/offline/sync_retry_loop.h"
#include "app/features/tasks/data/task_ops_processor.h"
#include "app/features/tasks/data/tasks_api.h"

namespace halvoren {

namespace {

// A change the queue could not write to the local database is not kept: the member is told, and the caller
// still gets the failure (a sheet stays open with what was entered).
QCoro::Task<> told(std::shared_ptr<const TaskOpsOutbox::Session> s, QCoro::Task<> write) {
  std::exception_ptr failure;
  try {
    co_await std::move(write);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  if (s->notKept) s->notKept(failure);
  std::rethrow_exception(failure);
}

QCoro::Task<QString> told(std::shared_ptr<const TaskOpsOutbox::Session> s, QCoro::Task<QString> write) {
  std::exception_ptr failure;
  try {
    co_return co_await std::move(write);
  } catch (...) {
    failure = std::current_exception();
  }
  if (s->notKept) s->notKept(failure);
  std::rethrow_exception(failure);
}

}  // namespace

void TaskOpsOutbox::detach() { session_.reset(); }

QCoro::Task<std::optional<QString>> TaskOpsOutbox::createTask(TaskCreation creation) {
  auto s = session_;
  if (!s) co_return std::nullopt;
  co_return co_await told(s, s->processor->enqueueCreate(s->workspaceId, std::move(creation)));
}

QCoro::Task<> TaskOpsOutbox::changeStatus(QString taskKey, QString action, std::optional<QString> comment,
                                          std::optional<QString> resultText) {
  auto s = session_;
  if (!s) co_return;
  co_await told(s, s->processor->enqueueStatusChange(s->workspaceId, std::move(taskKey), std::move(action),
                                                     std::move(comment), std::move(resultText)));
}

QCoro::Task<> TaskOpsOutbox::toggleChecklist(QString taskKey, QString itemKey, bool isDone) {
  auto s = session_;
  if (!s) co_return;
  co_await told(s, s->processor->enqueueToggleChecklist(s->workspaceId, std::move(taskKey),
                                                        std::move(itemKey), isDone));
}

QCoro::Task<> TaskOpsOutbox::reschedule(QString taskKey, foundation::DateTime dueAt) {
  auto s = session_;
  if (!s) co_return;
  co_await told(s, s->processor->enqueueReschedule(s->workspaceId, std::move(taskKey), dueAt));
}

QCoro::Task<> TaskOpsOutbox::delegate(QString taskKey, qint64 assigneeId) {
  auto s = session_;
  if (!s) co_return;
  co_await told(s, s->processor->enqueueDelegate(s->workspaceId, std::move(taskKey), assigneeId));
}

QCoro::Task<> TaskOpsOutbox::updateTask(QString taskKey, foundation::Json patch) {
  auto s = session_;
  if (!s) co_return;
  co_await told(s, s->processor->enqueueUpdate(s->workspaceId, std::move(taskKey), std::move(patch)));
}

QCoro::Task<> TaskOpsOutbox::replaceParticipants(QString taskKey, QList<qint64> coExecutorIds,
                                                 QList<qint64> observerIds) {
  auto s = session_;
  if (!s) co_return;
  co_await told(s, s->processor->enqueueReplaceParticipants(
                       s->workspaceId, std::move(taskKey), std::move(coExecutorIds), std::move(observerIds)));
}

QCoro::Task<> TaskOpsOutbox::addChecklistItem(QString taskKey, QString title) {
  auto s = session_;
  if (!s) co_return;
  co_await told(s,
                s->processor->enqueueAddChecklistItem(s->workspaceId, std::move(taskKey), std::move(title)));
}

QCoro::Task<> TaskOpsOutbox::deleteChecklistItem(QString taskKey, QString itemKey) {
  auto s = session_;
  if (!s) co_return;
  co_await told(
      s, s->processor->enqueueDeleteChecklistItem(s->workspaceId, std::move(taskKey), std::move(itemKey)));
}

QCoro::Task<> TaskOpsOutbox::deleteTask(QString taskKey) {
  auto s = session_;
  if (!s) co_return;
  co_await told(s, s->processor->enqueueDeleteTask(s->workspaceId, std::move(taskKey)));
}

QCoro::Task<> TaskOpsOutbox::moveStage(QString taskKey, std::optional<QString> boardRank, qint64 stageId) {
  auto s = session_;
  if (!s) co_return;
  co_await told(
      s, s->processor->enqueueMoveStage(s->workspaceId, std::move(taskKey), stageId, std::move(boardRank)));
}

QCoro::Task<> TaskOpsOutbox::replaceTags(QString taskKey, QList<qint64> tagIds) {
  auto s = session_;
  if (!s) co_return;
  co_await told(s, s->processor->enqueueReplaceTags(s->workspaceId, std::move(taskKey), std::move(tagIds)));
}

QCoro::Task<> TaskOpsOutbox::cancelOp(QString opId) {
  auto s = session_;
  if (!s) co_return;
  co_await told(s, s->processor->cancelOp(std::move(opId), s->workspaceId));
}

QCoro::Task<> TaskOpsOutbox::retryOp(QString opId) {
  auto s = session_;
  if (!s) co_return;
  co_await told(s, s->processor->retryOp(std::move(opId)));
}

QCoro::Task<TaskActivityPage> TaskOpsOutbox::loadActivity(qint64 taskServerId,
                                                          std::optional<QString> cursor) {
  auto s = session_;
  if (!s) co_return TaskActivityPage{};
  co_return co_await s->api->listActivity(taskServerId, std::move(cursor));
}

QCoro::Task<std::optional<qint64>> TaskOpsOutbox::ensureChat(qint64 taskServerId) {
  auto s = session_;
  if (!s) co_return std::nullopt;
  co_return co_await s->api->ensureChat(taskServerId);
}

QCoro::Task<> TaskOpsOutbox::requestDueChange(qint64 taskServerId, foundation::DateTime proposedDueAt) {
  auto s = session_;
  if (!s) co_return;
  co_await s->api->requestDueChange(taskServerId, proposedDueAt, std::nullopt);
}

}  // namespace halvoren
