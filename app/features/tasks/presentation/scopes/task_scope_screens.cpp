#include "app/features/tasks/presentation/scopes/task_scope_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/tasks/presentation/scopes/person_tasks_screen.h"
#include "app/features/tasks/presentation/scopes/scope_tasks_screen.h"
#include "app/features/tasks/presentation/task_screens.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

struct TaskScopeRoute {
  QString pattern;
  QString param;
  // Empty for the person list.
  QString scopeType;
};

const TaskScopeRoute kTaskScopeRoutes[] = {
    {u"/tasks/scope/ministry/:scopeId"_s, u"scopeId"_s, u"MINISTRY"_s},
    {u"/tasks/scope/group/:scopeId"_s, u"scopeId"_s, u"GROUP"_s},
    {u"/tasks/person/:personId"_s, u"personId"_s, QString()},
};

QWidget* buildTaskScopeScreen(foundation::ProviderContainer& container, const TaskScopeRoute& route,
                              const QString& idText, const std::any& extra) {
  const std::optional<qint64> id = parseTaskRouteId(idText);
  if (!id) return nullptr;
  if (route.scopeType.isEmpty()) return new PersonTasksScreen(container, *id, taskScopeTitleOf(extra));
  return new ScopeTasksScreen(container, route.scopeType, *id, taskScopeTitleOf(extra));
}

}  // namespace

std::optional<QString> taskScopeTitleOf(const std::any& extra) {
  if (const auto* text = std::any_cast<QString>(&extra)) return *text;
  return std::nullopt;
}

void registerTaskScopeScreens(AppScreenRegistry& registry) {
  for (const TaskScopeRoute& route : kTaskScopeRoutes) {
    registry.add(
        route.pattern,
        [route](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
          return buildTaskScopeScreen(container, route, state.pathParameter(route.param).value_or(QString()),
                                      state.extra);
        });
  }
}

PaneRouteList withTaskScopePaneRoutes(const PaneRouteList& routes, foundation::ProviderContainer& container) {
  foundation::ProviderContainer* c = &container;
  auto joined = std::make_shared<std::vector<PaneRoute>>(routes ? *routes : std::vector<PaneRoute>());
  for (PaneRoute& pane : *joined) {
    for (const TaskScopeRoute& route : kTaskScopeRoutes) {
      if (pane.pattern != route.pattern) continue;
      pane.builder = [c, route](const PaneRouteMatch& m) -> QWidget* {
        return buildTaskScopeScreen(*c, route, m.params.value(route.param), m.extra);
      };
    }
  }
  return joined;
}

}  // namespace halvoren
