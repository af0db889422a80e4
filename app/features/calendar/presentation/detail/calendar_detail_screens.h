// Where a calendar event's page is reachable. registerCalendarDetailScreens gives the app's route table the
// builder of "/calendar/events/:eventId" (the query "occurrence", milliseconds since the epoch, picks the
// occurrence of a repeating event); appendCalendarDetailPaneRoutes adds the same location to the calendar's
// pane table, where back and a delete close the pane's detail instead of leaving for "/calendar".
//
//   registerCalendarDetailScreens(*registry);                  // start-up
//   appendCalendarDetailPaneRoutes(routes, &container);        // the calendar pane table
//
// An id segment that is not a decimal integer builds no screen. UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerCalendarDetailScreens(AppScreenRegistry& registry);
void appendCalendarDetailPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

}  // namespace halvoren
