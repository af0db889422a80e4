#include "app/features/tasks/application/projects_controller.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/features/tasks/application/task_projects_providers.h"
#include "app/features/tasks/application/tasks_session.h"
#include "app/features/tasks/application/tasks_sync_providers.h"
#include "app/features/tasks/application/tasks_sync_service.h"
#include "app/features/tasks/data/tasks_exception.h"
#include "app/features/tasks/data/tasks_providers.h"
#include "app/features/tasks/data/tasks_repository.h"

#include "foundation/di/provider_container.h"

namespace halvoren {
namespace {

QCoro::Task<> refreshTaskSync(foundation::ProviderContainer* container) {
  if (container->isDisposed()) co_return;
  auto sync = container->read(tasksSyncServiceProvider);
  co_await sync->refresh();
}

}  // namespace

QCoro::Task<qint64> ProjectsController::createProject(ProjectDraft draft) {
  auto* container = container_;
  auto api = container->read(taskProjectsApiProvider);
  api::CreateTaskProjectRequest request;
  request.name = draft.name;
  request.description = draft.description;
  request.ownerType = api::CreateTaskProjectRequestOwnerTypeEnum::WORKSPACE;
  request.leadUserId = draft.leadUserId;
  request.startsOn = draft.startsOn;
  request.dueOn = draft.dueOn;
  // The church and the ticket of the moment the project is asked for: its reply is that church's, and is
  // not cached once the member has signed out or switched.
  const std::optional<QString> workspaceId =
      signedInTaskWorkspace(container->read(authStateControllerProvider));
  auto repository = container->read(tasksRepositoryProvider);
  const WriteTicket ticket = repository->ticket();
  api::TaskProjectResponse project = co_await api->createProject(std::move(request));
  const qint64 projectId = project.id;

  if (!container->isDisposed() && workspaceId) {
    co_await repository->applyAuthoritativeProject(std::move(project), *workspaceId, ticket);
  }
  for (const qint64 userId : draft.memberIds) {
    if (userId == draft.leadUserId) continue;
    api::AddProjectMemberRequest member;
    member.userId = userId;
    member.role = api::AddProjectMemberRequestRoleEnum::MEMBER;
    try {
      co_await api->addMember(projectId, std::move(member));
    } catch (const TasksException&) {
      // One member the server refuses does not keep the others out.
    }
  }
  co_await refreshTaskSync(container);
  co_return projectId;
}

QCoro::Task<> ProjectsController::createStage(qint64 projectId, QString name) {
  auto* container = container_;
  auto api = container->read(taskProjectsApiProvider);
  api::CreateProjectStageRequest request;
  request.name = std::move(name);
  co_await api->createStage(projectId, std::move(request));
  co_await refreshTaskSync(container);
}

QCoro::Task<> ProjectsController::renameStage(qint64 projectId, qint64 stageId, QString name) {
  auto* container = container_;
  auto api = container->read(taskProjectsApiProvider);
  api::UpdateProjectStageRequest request;
  request.name = std::move(name);
  co_await api->updateStage(projectId, stageId, std::move(request));
  co_await refreshTaskSync(container);
}

QCoro::Task<> ProjectsController::recolorStage(qint64 projectId, qint64 stageId, QString color) {
  auto* container = container_;
  auto api = container->read(taskProjectsApiProvider);
  api::UpdateProjectStageRequest request;
  request.color = std::move(color);
  co_await api->updateStage(projectId, stageId, std::move(request));
  co_await refreshTaskSync(container);
}

QCoro::Task<> ProjectsController::deleteStage(qint64 projectId, qint64 stageId) {
  auto* container = container_;
  auto api = container->read(taskProjectsApiProvider);
  co_await api->deleteStage(projectId, stageId);
  co_await refreshTaskSync(container);
}

QCoro::Task<> ProjectsController::reorderStages(qint64 projectId, QList<qint64> stageIds) {
  auto* container = container_;
  auto api = container->read(taskProjectsApiProvider);
  co_await api->reorderStages(projectId, std::move(stageIds));
  co_await refreshTaskSync(container);
}

const foundation::Provider<std::shared_ptr<ProjectsController>> projectsControllerProvider =
    foundation::Provider<std::shared_ptr<ProjectsController>>::autoDispose(
        QStringLiteral("projectsControllerProvider"),
        [](foundation::Ref& ref) { return std::make_shared<ProjectsController>(ref.container()); });

}  // namespace halvoren
