// CalendarRoutes: the calendars of the caller's active workspace on the local test backend: the calendar list
// page by page with the caller's own settings, a setting changed, the merged occurrences of a window, one event
// read, created (also as the override of one occurrence), changed (a null clears a field; "calendarId" moves
// it) and deleted by scope (OCCURRENCE, THIS_AND_FUTURE, SERIES); the caller's feed links (listed, made,
// revoked) and the calendar text each one serves; and the workspace's saved audiences.
//
//   CalendarRoutes calendarRoutes(calendars);
//   if (auto reply = calendarRoutes.publicRoute(request)) return *reply;   // the feed addresses
//   if (auto reply = calendarRoutes.route(call)) return *reply;
//
// Refusals carry the codes the client maps: USER.NO_WORKSPACE, CALENDAR.MODULE_DISABLED (403),
// CALENDAR.NOT_FOUND (404), CALENDAR.FORBIDDEN (403) for a change the caller may not make,
// CALENDAR.RECURRENCE_INVALID (400), CALENDAR.WINDOW_TOO_LARGE (400, more than 400 days),
// CALENDAR.FEED_LIMIT_REACHED (409, 20 links) and REQUEST.INVALID (400). Test equipment; UI thread only; the
// store outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/calendar_store.h"

#include <optional>

namespace halvoren::testing {

class CalendarRoutes {
 public:
  static constexpr int pageLimit = 100;

  explicit CalendarRoutes(CalendarStore& store) : store_(store), state_(store.state()) {}

  std::optional<BackendReply> publicRoute(const BackendRequest& request);
  std::optional<BackendReply> route(const BackendCall& call);

 private:
  BackendCalendarEvent* visibleEvent(const BackendCall& call, qint64 eventId, BackendReply& refusal);
  // The refusal of a body that is no valid event, or none; fills `event` from it (a null clears a field).
  std::optional<BackendReply> applyBody(const foundation::Json& body, BackendCalendarEvent& event,
                                        bool creating);

  BackendReply listCalendars(const BackendCall& call);
  BackendReply updateSettings(const BackendCall& call, qint64 calendarId);
  BackendReply merged(const BackendCall& call);
  BackendReply createEvent(const BackendCall& call, qint64 calendarId);
  BackendReply updateEvent(const BackendCall& call, qint64 eventId);
  BackendReply deleteEvent(const BackendCall& call, qint64 eventId);
  BackendReply listFeeds(const BackendCall& call);
  BackendReply createFeed(const BackendCall& call);
  BackendReply revokeFeed(const BackendCall& call, qint64 feedId);
  BackendReply listAudiences(const BackendCall& call);

  CalendarStore& store_;
  BackendState& state_;
};

}  // namespace halvoren::testing
