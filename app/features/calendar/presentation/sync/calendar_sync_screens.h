// Where the feed subscriptions screen is reachable. registerCalendarSyncScreens gives the app's route table
// the builder of "/calendar/sync"; appendCalendarSyncPaneRoutes adds the same location to the calendar's pane
// table, where back closes the pane's detail.
//
//   registerCalendarSyncScreens(*registry);
//   appendCalendarSyncPaneRoutes(routes, &container);
//
// UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerCalendarSyncScreens(AppScreenRegistry& registry);
void appendCalendarSyncPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

}  // namespace halvoren
