#include "app/features/tasks/presentation/editor/task_editor_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/tasks/domain/task_editor_draft.h"
#include "app/features/tasks/presentation/editor/task_editor_screen.h"
#include "app/features/tasks/presentation/presets/task_preset_form_screen.h"
#include "app/features/tasks/presentation/presets/task_presets_screen.h"
#include "app/features/tasks/presentation/task_screens.h"

namespace halvoren {

using namespace Qt::StringLiterals;

std::optional<TaskEditorDraft> taskEditorDraftOf(const std::any& extra) {
  if (const auto* draft = std::any_cast<std::shared_ptr<const TaskEditorDraft>>(&extra); draft && *draft)
    return **draft;
  return std::nullopt;
}

void registerTaskEditorScreens(AppScreenRegistry& registry) {
  registry.addExtraType<TaskEditorDraft>(kTaskEditorDraftExtraType);
  registry.add(u"/tasks/create"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 return new TaskEditorScreen(container, std::nullopt, taskEditorDraftOf(state.extra));
               });
  registry.add(u"/tasks/:taskId/edit"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 const auto id = parseTaskRouteId(state.pathParameter(u"taskId"_s).value_or(QString()));
                 return id ? new TaskEditorScreen(container, *id, std::nullopt) : nullptr;
               });
  registry.add(u"/tasks/presets"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                 return new TaskPresetsScreen(container);
               });
  registry.add(u"/tasks/presets/create"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                 return new TaskPresetFormScreen(container, std::nullopt);
               });
  registry.add(u"/tasks/presets/:presetId/edit"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 const auto id = parseTaskRouteId(state.pathParameter(u"presetId"_s).value_or(QString()));
                 return id ? new TaskPresetFormScreen(container, *id) : nullptr;
               });
}

PaneRouteList withTaskEditorPaneRoutes(PaneRouteList routes, foundation::ProviderContainer& container) {
  foundation::ProviderContainer* c = &container;
  auto joined = std::make_shared<std::vector<PaneRoute>>(routes ? *routes : std::vector<PaneRoute>());
  for (PaneRoute& route : *joined) {
    if (route.pattern == u"/tasks/create"_s) {
      route.builder = [c](const PaneRouteMatch& m) -> QWidget* {
        return new TaskEditorScreen(*c, std::nullopt, taskEditorDraftOf(m.extra));
      };
    } else if (route.pattern == u"/tasks/:taskId/edit"_s) {
      route.builder = [c](const PaneRouteMatch& m) -> QWidget* {
        const auto id = parseTaskRouteId(m.params.value(u"taskId"_s));
        return id ? new TaskEditorScreen(*c, *id, std::nullopt) : nullptr;
      };
    }
  }
  return joined;
}

PaneRouteList buildTasksPaneRoutesWithEditor(foundation::Ref& ref) {
  return withTaskEditorPaneRoutes(tasksPaneRoutes(ref.container()), ref.container());
}

}  // namespace halvoren
