// Where a session's screen is reachable: the app route "/events/:eventId/sessions/:sessionId" and the same
// location inside the events pane. Ids that are not decimal integers build no screen.
//
//   registerEventsSessionScreens(registry);
//   appendEventsSessionPaneRoutes(routes, container);
//
// UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerEventsSessionScreens(AppScreenRegistry& registry);
void appendEventsSessionPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

}  // namespace halvoren
