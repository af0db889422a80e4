#include "app/features/calendar/presentation/module/calendar_pane_routes.h"

#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

const QStringList& calendarPanePatterns() {
  // Literal segments before ":eventId" of the same length, so "create" is never read as an event id.
  static const QStringList patterns = {u"/calendar/sync"_s, u"/calendar/events/create"_s,
                                       u"/calendar/events/:eventId/edit"_s, u"/calendar/events/:eventId"_s};
  return patterns;
}

PaneRouteList orderCalendarPaneRoutes(const std::vector<PaneRoute>& contributed) {
  return std::make_shared<const std::vector<PaneRoute>>(
      orderPaneRoutes(u"calendar"_s, calendarPanePatterns(), contributed));
}

}  // namespace halvoren
