// Where the set viewer is reachable: "/song-sets/play?id=…&index=…" on the app's router (a SongSet given as
// the route's extra shows its title at once) and inside the songs pane's detail.
//
//   registerSongsViewerScreens(*registry);              // start-up
//   appendSongsViewerPaneRoutes(routes, &container);    // the songs pane table
//
// UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerSongsViewerScreens(AppScreenRegistry& registry);
void appendSongsViewerPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

}  // namespace halvoren
