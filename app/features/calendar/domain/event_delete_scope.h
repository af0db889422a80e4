// EventDeleteScope: how much of a repeating event a delete removes: only the given occurrence, that one and
// every later one, or the whole series (also what a single event's delete sends).
//
//   co_await repository->deleteEvent(eventId, occurrence.recurrenceId, EventDeleteScope::thisAndFuture);
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

enum class EventDeleteScope { occurrence, thisAndFuture, series };

// "OCCURRENCE", "THIS_AND_FUTURE", "SERIES": the `scope` query value.
QString toWire(EventDeleteScope scope);
// "EventDeleteScope.occurrence", …
QString toString(EventDeleteScope scope);

}  // namespace halvoren
