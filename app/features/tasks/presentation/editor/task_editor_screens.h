// Where the task editor and the preset screens are reachable. registerTaskEditorScreens gives the app's
// route table the builders of "/tasks/create" (create mode, with the navigation's TaskEditorDraft when the
// extra is one), "/tasks/:taskId/edit", "/tasks/presets", "/tasks/presets/create" and
// "/tasks/presets/:presetId/edit". withTaskEditorPaneRoutes takes the tasks pane table and lets its
// "/tasks/create" and "/tasks/:taskId/edit" rows build the editor inside the detail pane.
//
//   registerTaskEditorScreens(*registry);                                               // start-up
//   overrides.push_back(tasksPaneRoutesProvider.overrideWith(buildTasksPaneRoutesWithEditor));
//
// An id that is not a positive decimal integer builds no screen. UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <any>
#include <optional>

namespace halvoren {

class AppScreenRegistry;
struct TaskEditorDraft;

// The draft an extra carries, or none for any other extra.
std::optional<TaskEditorDraft> taskEditorDraftOf(const std::any& extra);

HALVOREN_RUN_ONCE void registerTaskEditorScreens(AppScreenRegistry& registry);
PaneRouteList withTaskEditorPaneRoutes(PaneRouteList routes, foundation::ProviderContainer& container);
PaneRouteList buildTasksPaneRoutesWithEditor(foundation::Ref& ref);

}  // namespace halvoren
