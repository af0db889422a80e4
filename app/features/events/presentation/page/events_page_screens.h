// Where an event's page is reachable. registerEventsPageScreens gives the app's route table the builder of
// "/events/:eventId"; appendEventsPagePaneRoutes adds nothing to the events pane table (the page is the
// pane's detail itself; a session's screen registers its own location).
//
//   registerEventsPageScreens(*registry);                   // start-up
//   appendEventsPagePaneRoutes(routes, &container);         // the events pane table
//
// An id segment that is not a decimal integer builds no screen. UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerEventsPageScreens(AppScreenRegistry& registry);
void appendEventsPagePaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

}  // namespace halvoren
