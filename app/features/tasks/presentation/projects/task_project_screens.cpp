#include "app/features/tasks/presentation/projects/task_project_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/tasks/presentation/projects/project_create_screen.h"
#include "app/features/tasks/presentation/projects/project_screen.h"
#include "app/features/tasks/presentation/projects/project_stages_screen.h"
#include "app/features/tasks/presentation/projects/projects_view.h"
#include "app/features/tasks/presentation/task_screens.h"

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

PaneRouteList withTaskProjectPaneRoutes(const PaneRouteList& routes,
                                        foundation::ProviderContainer& container) {
  foundation::ProviderContainer* c = &container;
  auto filled = std::make_shared<std::vector<PaneRoute>>(routes ? *routes : std::vector<PaneRoute>{});
  for (PaneRoute& route : *filled) {
    if (route.pattern == u"/tasks/projects"_s) {
      route.builder = [c](const PaneRouteMatch&) -> QWidget* { return new TaskProjectsScreen(*c); };
    } else if (route.pattern == u"/tasks/projects/:projectId/stages"_s) {
      route.builder = [c](const PaneRouteMatch& m) -> QWidget* {
        const auto id = parseTaskRouteId(m.params.value(u"projectId"_s));
        return id ? new ProjectStagesScreen(*c, *id) : nullptr;
      };
    } else if (route.pattern == u"/tasks/projects/:projectId"_s) {
      route.builder = [c](const PaneRouteMatch& m) -> QWidget* {
        const auto id = parseTaskRouteId(m.params.value(u"projectId"_s));
        return id ? new ProjectScreen(*c, *id) : nullptr;
      };
    }
  }
  return filled;
}

}  // namespace halvoren
