// Where an event's page is reachable. registerEventsPageScreens gives the app's route table the builder of
// "/events/:eventId" and of "/events/:eventId/sessions/:sessionId", which, while sessions have no screen of
// their own, opens the event's page on the day of that session; appendEventsPagePaneRoutes adds the session
// location to the events pane table so that a session opened from a page in the pane stays in the pane.
//
//   registerEventsPageScreens(*registry);                   // start-up
//   appendEventsPagePaneRoutes(routes, &container);         // the events pane table
//
// An id segment that is not a decimal integer builds no screen. UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

void registerEventsPageScreens(AppScreenRegistry& registry);
void appendEventsPagePaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

}  // namespace halvoren
