// The task projects' door to the server for the projects controller: taskProjectsApiProvider gives one
// TaskProjectsApi over the shared HTTP client (a new client gives a new one); buildTaskProjectsApi is its
// recipe, for a test that overrides the provider with it over another client.
//
//   std::shared_ptr<TaskProjectsApi> api = container.read(taskProjectsApiProvider);
//   co_await api->reorderStages(projectId, {12, 10, 11});
//
// Auto-dispose. UI thread only.
#pragma once

#include "app/features/tasks/data/task_projects_api.h"

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

std::shared_ptr<TaskProjectsApi> buildTaskProjectsApi(foundation::Ref& ref);
extern const foundation::Provider<std::shared_ptr<TaskProjectsApi>> taskProjectsApiProvider;

}  // namespace halvoren
