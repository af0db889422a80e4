#include "app/features/tasks/data/task_projects_api.h"

#include "app/features/tasks/data/with_tasks_failures.h"
#include "halvoren_api/api/task_project_api.h"

namespace halvoren {
namespace {

template <typename Reply>
auto projectRecordOf(Reply reply) {
  if (!reply.data) throw TasksException::emptyEnvelope(TaskProjectsApi::emptyEnvelope);
  return std::move(reply.data->data);
}

}  // namespace

TaskProjectsApi::TaskProjectsApi(std::shared_ptr<foundation::HttpClient> client)
    : api_(std::make_shared<api::TaskProjectApi>(std::move(client))) {}

QCoro::Task<api::TaskProjectResponse> TaskProjectsApi::createProject(
    api::CreateTaskProjectRequest request) const {
  auto projects = api_;
  co_return projectRecordOf(co_await withTasksFailures(projects->createTaskProject(std::move(request))));
}

QCoro::Task<> TaskProjectsApi::addMember(qint64 projectId, api::AddProjectMemberRequest request) const {
  auto projects = api_;
  co_await withTasksFailures(projects->addProjectMember(projectId, std::move(request)));
}

QCoro::Task<api::TaskProjectStageResponse> TaskProjectsApi::createStage(
    qint64 projectId, api::CreateProjectStageRequest request) const {
  auto projects = api_;
  co_return projectRecordOf(
      co_await withTasksFailures(projects->createProjectStage(projectId, std::move(request))));
}

QCoro::Task<api::TaskProjectStageResponse> TaskProjectsApi::updateStage(
    qint64 projectId, qint64 stageId, api::UpdateProjectStageRequest request) const {
  auto projects = api_;
  co_return projectRecordOf(
      co_await withTasksFailures(projects->updateProjectStage(projectId, stageId, std::move(request))));
}

QCoro::Task<> TaskProjectsApi::deleteStage(qint64 projectId, qint64 stageId) const {
  auto projects = api_;
  co_await withTasksFailures(projects->deleteProjectStage(projectId, stageId));
}

QCoro::Task<> TaskProjectsApi::reorderStages(qint64 projectId, QList<qint64> stageIds) const {
  auto projects = api_;
  api::ReorderProjectStagesRequest request;
  request.stageIds = std::move(stageIds);
  co_await withTasksFailures(projects->reorderProjectStages(projectId, std::move(request)));
}

}  // namespace halvoren
