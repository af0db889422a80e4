// The places of the ministries' form screens on the app router and in the ministries pane.
//
//   registerMinistriesFormScreens(registry);                     // at start-up, with the other features
//   appendMinistriesFormPaneRoutes(contributed, &container);     // the ministries pane table picks them up
//
// A location whose screen needs its Ministry extra builds nothing without it on the router; in the pane it
// shows the ministry's entry screen for its id instead. Start-up only; the builders run on the UI thread.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerMinistriesFormScreens(AppScreenRegistry& registry);
void appendMinistriesFormPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

}  // namespace halvoren
