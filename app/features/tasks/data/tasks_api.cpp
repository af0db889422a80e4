#include "app/features/tasks/data/tasks_api.h"

#include "app/features/tasks/data/tasks_exception.h"
#include "app/features/tasks/data/with_tasks_failures.h"
#include "halvoren_api/api/task_core_api.h"
#include "halvoren_api/api/task_sync_api.h"

namespace halvoren {
namespace {

template <typename Reply>
auto payloadOf(Reply reply) {
  if (!reply.data) throw TasksException::emptyEnvelope(TasksException::emptyTasksEnvelope);
  return std::move(reply.data->data);
}

}  // namespace

TasksApi::TasksApi(std::shared_ptr<foundation::HttpClient> client)
    : TasksApi(std::make_shared<api::TaskSyncApi>(client), std::make_shared<api::TaskCoreApi>(client)) {}

TasksApi::TasksApi(std::shared_ptr<api::TaskSyncApi> sync, std::shared_ptr<api::TaskCoreApi> core)
    : sync_(std::move(sync)), core_(std::move(core)) {}

QCoro::Task<api::TaskResponse> TasksApi::createTask(api::CreateTaskRequest request,
                                                    QString idempotencyKey) const {
  auto core = core_;
  co_return payloadOf(
      co_await withTasksFailures(core->createTask(std::move(idempotencyKey), std::move(request))));
}

QCoro::Task<api::TaskResponse> TasksApi::getTask(qint64 taskId) const {
  auto core = core_;
  co_return payloadOf(co_await withTasksFailures(core->getTask(taskId)));
}

QCoro::Task<api::TaskResponse> TasksApi::updateTask(qint64 taskId, api::UpdateTaskRequest request,
                                                    QString idempotencyKey) const {
  auto core = core_;
  co_return payloadOf(
      co_await withTasksFailures(core->updateTask(taskId, std::move(idempotencyKey), std::move(request))));
}

QCoro::Task<api::TaskResponse> TasksApi::patchTask(qint64 taskId, foundation::Json body,
                                                   QString idempotencyKey) const {
  auto core = core_;
  co_return payloadOf(
      co_await withTasksFailures(core->patchTask(taskId, std::move(idempotencyKey), std::move(body))));
}

QCoro::Task<api::TaskResponse> TasksApi::changeStatus(qint64 taskId, api::ChangeTaskStatusRequest request,
                                                      QString idempotencyKey) const {
  auto core = core_;
  co_return payloadOf(co_await withTasksFailures(
      core->changeTaskStatus(taskId, std::move(idempotencyKey), std::move(request))));
}

QCoro::Task<api::TaskResponse> TasksApi::delegateTask(qint64 taskId, api::DelegateTaskRequest request,
                                                      QString idempotencyKey) const {
  auto core = core_;
  co_return payloadOf(
      co_await withTasksFailures(core->delegateTask(taskId, std::move(idempotencyKey), std::move(request))));
}

QCoro::Task<QList<api::TaskParticipantResponse>> TasksApi::replaceParticipants(
    qint64 taskId, api::ReplaceTaskParticipantsRequest request, QString idempotencyKey) const {
  auto core = core_;
  auto reply = co_await withTasksFailures(
      core->replaceTaskParticipants(taskId, std::move(idempotencyKey), std::move(request)));
  if (!reply.data) co_return QList<api::TaskParticipantResponse>{};
  co_return std::move(reply.data->data);
}

QCoro::Task<> TasksApi::replaceTags(qint64 taskId, api::ReplaceTaskTagsRequest request,
                                    QString idempotencyKey) const {
  auto core = core_;
  co_await withTasksFailures(core->replaceTaskTags(taskId, std::move(idempotencyKey), std::move(request)));
}

QCoro::Task<api::TaskChecklistItemResponse> TasksApi::addChecklistItem(qint64 taskId,
                                                                       api::AddChecklistItemRequest request,
                                                                       QString idempotencyKey) const {
  auto core = core_;
  co_return payloadOf(co_await withTasksFailures(
      core->addChecklistItem(taskId, std::move(idempotencyKey), std::move(request))));
}

QCoro::Task<api::TaskChecklistItemResponse> TasksApi::updateChecklistItem(
    qint64 taskId, qint64 itemId, api::UpdateChecklistItemRequest request, QString idempotencyKey) const {
  auto core = core_;
  co_return payloadOf(co_await withTasksFailures(
      core->updateChecklistItem(taskId, itemId, std::move(idempotencyKey), std::move(request))));
}

QCoro::Task<> TasksApi::deleteChecklistItem(qint64 taskId, qint64 itemId, QString idempotencyKey) const {
  auto core = core_;
  co_await withTasksFailures(core->deleteChecklistItem(taskId, itemId, std::move(idempotencyKey)));
}

QCoro::Task<> TasksApi::deleteTask(qint64 taskId, QString idempotencyKey) const {
  auto core = core_;
  co_await withTasksFailures(core->deleteTask(taskId, std::move(idempotencyKey)));
}

QCoro::Task<TaskActivityPage> TasksApi::listActivity(qint64 taskId, std::optional<QString> cursor) const {
  auto core = core_;
  auto reply = co_await withTasksFailures(core->listTaskActivity(taskId, std::move(cursor)));
  if (!reply.data) co_return TaskActivityPage{};
  co_return TaskActivityPage{.items = std::move(reply.data->data),
                             .nextCursor = reply.data->pagination.cursor,
                             .hasMore = reply.data->pagination.hasMore};
}

QCoro::Task<std::optional<qint64>> TasksApi::ensureChat(qint64 taskId) const {
  auto core = core_;
  auto reply = co_await withTasksFailures(core->ensureTaskChat(taskId));
  if (!reply.data) co_return std::nullopt;
  co_return reply.data->data.chatId;
}

QCoro::Task<> TasksApi::requestDueChange(qint64 taskId, foundation::DateTime proposedDueAt,
                                         std::optional<QString> comment) const {
  auto core = core_;
  // Named: g++ 12 destroys a co_await expression's temporaries twice, and the comment would be freed twice.
  api::RequestTaskDueChangeRequest request{.proposedDueAt = proposedDueAt, .comment = std::move(comment)};
  co_await withTasksFailures(core->requestTaskDueChange(taskId, std::move(request)));
}

QCoro::Task<TasksSyncPage> TasksApi::syncPage(std::optional<QString> cursor,
                                              std::optional<QString> syncToken) const {
  auto sync = sync_;
  auto reply = co_await withTasksFailures(sync->syncTasks(std::move(cursor), std::move(syncToken)));
  if (!reply.data) throw TasksException::emptyEnvelope(TasksException::emptySyncEnvelope);
  co_return TasksSyncPage{.page = std::move(reply.data->data),
                          .pagination = std::move(reply.data->pagination)};
}

}  // namespace halvoren
