// The song sets' part of the app: the set screen's route and its place in the songs pane, the route of a
// shared set link, and the chat part of sending a set's link (the chat target sheet with the saved-messages
// chat first, then the picked chat with the link in its composer).
//
//   registerSongSetsScreens(*registry);                      // start-up, from registerSongsScreens
//   appendSongSetsPaneRoutes(routes, &container);            // the songs pane's table
//   for (auto& o : songSetsOverrides()) overrides.push_back(std::move(o));
//
// UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerSongSetsScreens(AppScreenRegistry& registry);
void appendSongSetsPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);
std::vector<foundation::Override> songSetsOverrides();

}  // namespace halvoren
