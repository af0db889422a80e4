// Where the badge screen is reachable: "/events/:eventId/badge" on the app router and inside the events
// pane. An id that is not a decimal integer builds no screen.
//
//   registerEventBadgeScreens(registry);
//   appendEventBadgePaneRoutes(routes, container);
//
// UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerEventBadgeScreens(AppScreenRegistry& registry);
void appendEventBadgePaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

}  // namespace halvoren
