#include "app/features/tasks/application/task_projects_providers.h"

#include "app/core/api/api_providers.h"

namespace halvoren {

std::shared_ptr<TaskProjectsApi> buildTaskProjectsApi(foundation::Ref& ref) {
  return std::make_shared<TaskProjectsApi>(ref.watch(apiClientProvider));
}

const foundation::Provider<std::shared_ptr<TaskProjectsApi>> taskProjectsApiProvider =
    foundation::Provider<std::shared_ptr<TaskProjectsApi>>::autoDispose(
        QStringLiteral("taskProjectsApiProvider"), buildTaskProjectsApi);

}  // namespace halvoren
