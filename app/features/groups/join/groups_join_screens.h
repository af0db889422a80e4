// Where the join request screen is reachable: registerGroupsJoinScreens gives the app's route table the
// builder of "/c/:slug/groups/:groupId/join" (the group's public card as an optional extra);
// appendGroupsJoinPaneRoutes contributes the same location to the groups pane table.
//
//   registerGroupsJoinScreens(*registry);                        // start-up
//   appendGroupsJoinPaneRoutes(routes, &container);             // the groups pane table
//
// A group id segment that is not a decimal integer builds no screen. UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

void registerGroupsJoinScreens(AppScreenRegistry& registry);
void appendGroupsJoinPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

}  // namespace halvoren
