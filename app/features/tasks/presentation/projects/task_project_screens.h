// registerTaskProjectScreens: gives the app's route table the project screens: the projects list
// ("/tasks/projects"), the new-project form ("/tasks/projects/create"), a project's stages
// ("/tasks/projects/:projectId/stages") and the project itself ("/tasks/projects/:projectId").
// withTaskProjectPaneRoutes: the tasks pane table with the builders of the same screens filled in for its
// project rows ("/tasks/projects", ".../:projectId/stages", ".../:projectId"), so that they open inside
// the detail pane; every other row is kept as it is. The new-project form is not a pane row.
//
//   registerTaskProjectScreens(*registry);                     // start-up, beside registerTaskScreens
//   PaneRouteList routes = withTaskProjectPaneRoutes(tasksPaneRoutes(container), container);
//
// A project id that is not a positive decimal integer builds no screen. UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerTaskProjectScreens(AppScreenRegistry& registry);
PaneRouteList withTaskProjectPaneRoutes(const PaneRouteList& routes,
                                        foundation::ProviderContainer& container);

}  // namespace halvoren
