// TasksApi: the tasks logic's door to the task REST operations (TaskCoreApi) and the task pull sync
// (TaskSyncApi): one small typed method per operation, the queued operation's id as Idempotency-Key on every
// replayed change, the payload taken out of its envelope, and every failure of the HTTP client turned into a
// TasksException.
//
//   TasksApi api(client);
//   api::TaskResponse task = co_await api.changeStatus(42, request, op.opId);
//   TasksSyncPage page = co_await api.syncPage(std::nullopt, storedToken);
//
// A reply without payload is a TasksException with a fixed message where the call needs one (a task, an
// item, a sync page) and an empty result otherwise. Nothing is retried here. Holds only the two REST objects;
// a call keeps them alive itself, so the adapter may go away while calls run. UI thread only.
#pragma once

#include "app/features/tasks/data/task_activity_page.h"
#include "app/features/tasks/data/tasks_sync_page.h"
#include "foundation/json/json.h"
#include "foundation/time/date_time.h"
#include "halvoren_api/model/tasks_models.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::foundation {
class HttpClient;
}
namespace halvoren::api {
class TaskCoreApi;
class TaskSyncApi;
}  // namespace halvoren::api

namespace halvoren {

class TasksApi {
 public:
  static constexpr int activityPageSize = 50;
  static constexpr int syncPageSize = 200;

  explicit TasksApi(std::shared_ptr<foundation::HttpClient> client);
  TasksApi(std::shared_ptr<api::TaskSyncApi> sync, std::shared_ptr<api::TaskCoreApi> core);

  QCoro::Task<api::TaskResponse> createTask(api::CreateTaskRequest request, QString idempotencyKey) const;
  QCoro::Task<api::TaskResponse> getTask(qint64 taskId) const;
  QCoro::Task<api::TaskResponse> updateTask(qint64 taskId, api::UpdateTaskRequest request,
                                            QString idempotencyKey) const;
  // A field edit sent as the given JSON object, nulls included (a null clears that field).
  QCoro::Task<api::TaskResponse> patchTask(qint64 taskId, foundation::Json body,
                                           QString idempotencyKey) const;
  QCoro::Task<api::TaskResponse> changeStatus(qint64 taskId, api::ChangeTaskStatusRequest request,
                                              QString idempotencyKey) const;
  QCoro::Task<api::TaskResponse> delegateTask(qint64 taskId, api::DelegateTaskRequest request,
                                              QString idempotencyKey) const;
  QCoro::Task<QList<api::TaskParticipantResponse>> replaceParticipants(
      qint64 taskId, api::ReplaceTaskParticipantsRequest request, QString idempotencyKey) const;
  QCoro::Task<> replaceTags(qint64 taskId, api::ReplaceTaskTagsRequest request, QString idempotencyKey) const;
  QCoro::Task<api::TaskChecklistItemResponse> addChecklistItem(qint64 taskId,
                                                               api::AddChecklistItemRequest request,
                                                               QString idempotencyKey) const;
  QCoro::Task<api::TaskChecklistItemResponse> updateChecklistItem(qint64 taskId, qint64 itemId,
                                                                  api::UpdateChecklistItemRequest request,
                                                                  QString idempotencyKey) const;
  QCoro::Task<> deleteChecklistItem(qint64 taskId, qint64 itemId, QString idempotencyKey) const;
  QCoro::Task<> deleteTask(qint64 taskId, QString idempotencyKey) const;
  // Pages of activityPageSize entries.
  QCoro::Task<TaskActivityPage> listActivity(qint64 taskId, std::optional<QString> cursor) const;
  // The task chat's id; none when the reply names none.
  QCoro::Task<std::optional<qint64>> ensureChat(qint64 taskId) const;
  QCoro::Task<> requestDueChange(qint64 taskId, foundation::DateTime proposedDueAt,
                                 std::optional<QString> comment) const;
  // Pages of syncPageSize entries.
  QCoro::Task<TasksSyncPage> syncPage(std::optional<QString> cursor, std::optional<QString> syncToken) const;

 private:
  std::shared_ptr<api::TaskSyncApi> sync_;
  std::shared_ptr<api::TaskCoreApi> core_;
};

}  // namespace halvoren
