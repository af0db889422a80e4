// The places of the ministries' chats screens on the app router and in the ministries pane.
//
//   registerMinistriesChatsScreens(registry);                     // at start-up, with the other features
//   appendMinistriesChatsPaneRoutes(contributed, &container);     // the ministries pane table picks them up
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

HALVOREN_RUN_ONCE void registerMinistriesChatsScreens(AppScreenRegistry& registry);
void appendMinistriesChatsPaneRoutes(std::vector<PaneRoute>& routes,
                                     foundation::ProviderContainer* container);

}  // namespace halvoren
