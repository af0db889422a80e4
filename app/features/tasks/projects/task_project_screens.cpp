#include "app/features/tasks/projects/task_project_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/tasks/presentation/task_screens.h"
#include "app/features/tasks/projects/project_create_screen.h"
#include "app/features/tasks/projects/project_screen.h"
#include "app/features/tasks/projects/project_stages_screen.h"
#include "app/features/tasks/projects/projects_view.h"

namespace halvoren {

using namespace Qt::StringLiterals;

void registerTaskProjectScreens(AppScreenRegistry& registry) {
  registry.add(u"/tasks/projects"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                 return new TaskProjectsScreen(container);
               });
  registry.add(u"/tasks/projects/create"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                 return new ProjectCreateScreen(container);
               });
  registry.add(u"/tasks/projects/:projectId/stages"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 const auto id = parseTaskRouteId(state.pathParameter(u"projectId"_s).value_or(QString()));
                 return id ? new ProjectStagesScreen(container, *id) : nullptr;
               });
  registry.add(u"/tasks/projects/:projectId"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 const auto id = parseTaskRouteId(state.pathParameter(u"projectId"_s).value_or(QString()));
                 return id ? new ProjectScreen(container, *id) : nullptr;
               });
}

}  // namespace halvoren
