// The groups list's part of the route table and of the groups pane routes. The list has no location of its
// own: the groups module embeds it (GroupsListScreen) and what it opens ("/groups/<id>", "/groups/create")
// belongs to the screens of the group page and the group form, which register those patterns.
//
//   registerGroupsListScreens(*registry);                 // start-up, with the other groups screens
//   appendGroupsListPaneRoutes(routes, &container);
//
// Start-up only; UI thread.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerGroupsListScreens(AppScreenRegistry& registry);
void appendGroupsListPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

}  // namespace halvoren
