// The events of the demo seed: loads data/demo_events.json into the events store — fifteen published events
// of Grace Church (past, today, upcoming; one of three days from today with tracks, halls off the venue,
// sessions in parts, parallel seminars with limited seats, one of them full, one whose sign-up has closed
// and, at a later event, seminars whose sign-up opens in a few days), a draft, and an event of the second
// workspace; the participants of each and their sign-ups (attended, missed, cancelled and active ones).
// Two key events, neither running today: one ended last week, one is a month away.
//
//   loadEventsDemoSeed(events);
//
// Days are offsets from today in the church's zone (the file's "zone"), times its wall clock. Test equipment;
// UI thread only.
#pragma once

#include "tests/support/backend/events_store.h"

namespace halvoren::testing {

// False when the file is missing or malformed.
bool loadEventsDemoSeed(EventsStore& events);

}  // namespace halvoren::testing
