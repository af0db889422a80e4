// Where the scope and person task lists are reachable. registerTaskScopeScreens gives the app's route table
// the builders of "/tasks/scope/ministry/:scopeId", "/tasks/scope/group/:scopeId" and
// "/tasks/person/:personId"; withTaskScopePaneRoutes lets the same rows of the tasks pane table build them
// inside the detail pane. A text extra is the screen's title; any other extra counts as none.
//
//   registerTaskScopeScreens(*registry);                                                 // start-up
//   routes = withTaskScopePaneRoutes(routes, container);
//
// An id that is not a positive decimal integer builds no screen. UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QString>

#include <any>
#include <optional>

namespace halvoren {

class AppScreenRegistry;

// The title an extra carries: the text when it is one, else none.
std::optional<QString> taskScopeTitleOf(const std::any& extra);

HALVOREN_RUN_ONCE void registerTaskScopeScreens(AppScreenRegistry& registry);
PaneRouteList withTaskScopePaneRoutes(const PaneRouteList& routes, foundation::ProviderContainer& container);

}  // namespace halvoren
