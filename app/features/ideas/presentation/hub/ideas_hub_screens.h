// Where the ideas hub is reachable: registerIdeasHubScreens gives the app's route table the builder of
// "/idea" (IdeasHubRouteScreen). The hub has no location inside the pane: appendIdeasHubPaneRoutes adds
// nothing and is there so that every folder is wired the same way.
//
//   registerIdeasHubScreens(*registry);                   // start-up
//   appendIdeasHubPaneRoutes(routes, &container);         // the ideas pane table
//
// UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerIdeasHubScreens(AppScreenRegistry& registry);
void appendIdeasHubPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

}  // namespace halvoren
