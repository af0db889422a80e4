#include "app/features/tasks/presentation/task_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/tasks/presentation/subtasks_tree_screen.h"
#include "app/features/tasks/presentation/task_activity_screen.h"
#include "app/features/tasks/presentation/task_card_screen.h"
#include "app/features/tasks/presentation/task_participants_screen.h"
#include "app/features/tasks/presentation/tasks_calendar_screen.h"
#include "app/features/tasks/presentation/tasks_hub_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

std::optional<qint64> parseTaskRouteId(const QString& segment) {
  if (segment.isEmpty() || segment.size() > 18) return std::nullopt;
  for (QChar c : segment) {
    if (c < u'0' || c > u'9') return std::nullopt;
  }
  const qint64 id = segment.toLongLong();
  return id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

namespace {

// A screen of one task, for the task id of a location.
using TaskScreenFactory = QWidget* (*)(foundation::ProviderContainer&, qint64);

template <typename Screen>
QWidget* makeTaskScreen(foundation::ProviderContainer& container, qint64 taskId) {
  return new Screen(container, taskId);
}

// The task's own screens beside its card, in the order the pane table lists them.
const std::pair<QString, TaskScreenFactory> kTaskSubScreens[] = {
    {u"/tasks/:taskId/subtasks"_s, &makeTaskScreen<SubtasksTreeScreen>},
    {u"/tasks/:taskId/participants"_s, &makeTaskScreen<TaskParticipantsScreen>},
    {u"/tasks/:taskId/activity"_s, &makeTaskScreen<TaskActivityScreen>},
};

}  // namespace

void registerTaskScreens(AppScreenRegistry& registry) {
  for (const auto& [pattern, make] : kTaskSubScreens) {
    registry.add(
        pattern,
        [make](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
          const auto id = parseTaskRouteId(state.pathParameter(u"taskId"_s).value_or(QString()));
          return id ? make(container, *id) : nullptr;
        });
  }
  // The member's own tasks: the hub alone, outside the home shell, started on Mine.
  registry.add(u"/tasks/my"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                 return new TasksHubScreen(container, TasksSegment::my);
               });
  registry.add(u"/tasks/calendar"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                 return new TasksCalendarScreen(container);
               });
  registry.add(u"/tasks/:taskId"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 const auto id = parseTaskRouteId(state.pathParameter(u"taskId"_s).value_or(QString()));
                 return id ? new TaskCardScreen(container, *id) : nullptr;
               });
}

PaneRouteList tasksPaneRoutes(foundation::ProviderContainer& container) {
  foundation::ProviderContainer* c = &container;
  const auto notInPane = [](const PaneRouteMatch&) -> QWidget* { return nullptr; };
  auto routes = std::make_shared<std::vector<PaneRoute>>();
  routes->push_back(PaneRoute{
      u"/tasks/calendar"_s, [c](const PaneRouteMatch&) -> QWidget* { return new TasksCalendarScreen(*c); }});
  // Literal locations first: each has as many segments as a task's own and must not be taken for one.
  for (const QString& pattern :
       {u"/tasks/create"_s, u"/tasks/projects"_s, u"/tasks/projects/:projectId/stages"_s,
        u"/tasks/projects/:projectId"_s, u"/tasks/duty"_s, u"/tasks/duty/:templateId/edit"_s,
        u"/tasks/duty/:templateId"_s, u"/tasks/scope/ministry/:scopeId"_s, u"/tasks/scope/group/:scopeId"_s,
        u"/tasks/person/:personId"_s}) {
    routes->push_back(PaneRoute{pattern, notInPane});
  }
  for (const auto& [pattern, make] : kTaskSubScreens) {
    routes->push_back(PaneRoute{pattern, [c, make](const PaneRouteMatch& m) -> QWidget* {
                                  const auto id = parseTaskRouteId(m.params.value(u"taskId"_s));
                                  return id ? make(*c, *id) : nullptr;
                                }});
  }
  // The editor is not built here yet: its location opens on the main navigator.
  routes->push_back(PaneRoute{u"/tasks/:taskId/edit"_s, notInPane});
  routes->push_back(PaneRoute{u"/tasks/:taskId"_s, [c](const PaneRouteMatch& m) -> QWidget* {
                                const auto id = parseTaskRouteId(m.params.value(u"taskId"_s));
                                if (!id) return nullptr;
                                auto* card = new TaskCardScreen(*c, *id);
                                card->setObjectName(u"task-card-"_s + QString::number(*id));
                                return card;
                              }});
  return routes;
}

PaneRouteList buildTasksPaneRoutes(foundation::Ref& ref) { return tasksPaneRoutes(ref.container()); }

}  // namespace halvoren
