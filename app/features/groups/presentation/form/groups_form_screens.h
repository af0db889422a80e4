// The group form's and the leaders screen's places on the app router and in the groups pane:
// "/groups/create" (the empty form), "/groups/:groupId/edit" (the form of the group given as extra) and
// "/groups/:groupId/leaders" (its leaders).
//
//   registerGroupsFormScreens(registry);                        // at start-up, with the other features
//   appendGroupsFormPaneRoutes(contributed, &container);        // the groups pane table picks them up
//
// The router's rows already send a sub-screen without its SmallGroup extra elsewhere; in the pane such a
// location shows the group's entry screen (the router's "/groups/:groupId" entry variant) for its id.
// Start-up only; the builders run on the UI thread.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerGroupsFormScreens(AppScreenRegistry& registry);
void appendGroupsFormPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

}  // namespace halvoren
