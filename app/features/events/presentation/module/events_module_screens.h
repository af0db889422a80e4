// The events module's screen folder: the module itself has no location (the home shell shows its pane), so
// it registers no row of its own; the pane routes it contributes are the ones its pane hosts.
//
//   registerEventsModuleScreens(*registry);              // start-up
//   appendEventsModulePaneRoutes(routes, &container);    // the events pane table
//
// UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;
class HomePaneRegistry;

HALVOREN_RUN_ONCE void registerEventsModuleScreens(AppScreenRegistry& registry);
void appendEventsModulePaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

}  // namespace halvoren
