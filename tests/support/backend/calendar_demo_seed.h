// The calendars of the demo seed: loads data/demo_calendar.json into the calendar store — the demo user's
// personal calendar, the church's calendar (which the demo user only reads), a group's, a ministry's (with
// the demo user's own colour), a Russian-named group's (muted), an archived one, another user's personal
// calendar the demo user does not see, and the second workspace's; events around today: weekly, fortnightly,
// monthly by date and by weekday, a counted series with a skipped date, one occurrence moved by an override,
// a three-day camp with its registration block, an evening running past midnight, an all-day day and single
// events with and without an end; and the saved audiences of both workspaces.
//
//   loadCalendarDemoSeed(calendars);
//
// Times are wall-clock times of the machine's own zone, placed relative to today when the seed loads. Test
// equipment; UI thread only.
#pragma once

#include "tests/support/backend/calendar_store.h"

namespace halvoren::testing {

// False when the file is missing or malformed.
bool loadCalendarDemoSeed(CalendarStore& calendars);

}  // namespace halvoren::testing
