// The calendar's pane route table: which calendar locations open inside the calendar's detail pane, in a fixed
// order ("/calendar/sync", "/calendar/events/create", "/calendar/events/:eventId/edit",
// "/calendar/events/:eventId"), built from what the sync, form and detail folders contribute. A pattern that
// nobody contributes is left out; a contributed pattern the table does not list throws (orderPaneRoutes).
//
//   std::vector<PaneRoute> contributed;
//   appendCalendarFormPaneRoutes(contributed, &container);
//   PaneRouteList table = orderCalendarPaneRoutes(contributed);
//
// Built once at start-up; the builders run on the UI thread.
#pragma once

#include "app/core/navigation/panes/pane_route.h"

#include <QtCore/QStringList>

#include <vector>

namespace halvoren {

const QStringList& calendarPanePatterns();

PaneRouteList orderCalendarPaneRoutes(const std::vector<PaneRoute>& contributed);

}  // namespace halvoren
