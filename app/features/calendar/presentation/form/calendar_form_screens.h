// The places of the calendar event form on the app router and in the calendar pane: "/calendar/events/create"
// (its extra an EventFormArgs; without one a plain new event) and "/calendar/events/:eventId/edit" (its extra
// the CalendarEventDetail to edit; the pane loads the event by its id when there is none).
//
//   registerCalendarFormScreens(registry);                    // at start-up, with the other features
//   appendCalendarFormPaneRoutes(contributed, &container);    // the calendar pane's table picks them up
//
// Start-up only; the builders run on the UI thread.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerCalendarFormScreens(AppScreenRegistry& registry);
void appendCalendarFormPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

}  // namespace halvoren
