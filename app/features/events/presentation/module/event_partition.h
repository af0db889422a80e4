// The events module's two lists: upcoming (everything that has not ended before today, soonest first) and
// past (whose last day is before today, the most recently finished first), and the tab the list opens on.
//
//   EventPartition parts = partitionEvents(events, clock);          // clock: the schedule clock's value
//   EventsModuleTab tab = resolveEventsModuleTab(chosen, &parts, selectedId);
//
// An event ending today is upcoming for the whole day: the last day, converted to local time, is compared
// with today's local date. Pure; any thread.
#pragma once

#include "app/features/events/domain/event.h"
#include "app/features/events/domain/events_module_tab.h"

#include "foundation/time/date_time.h"

#include <QtCore/QList>

#include <optional>

namespace halvoren {

struct EventPartition {
  QList<Event> upcoming;
  QList<Event> past;

  bool isEmpty() const { return upcoming.isEmpty() && past.isEmpty(); }
  bool operator==(const EventPartition&) const = default;
};

EventPartition partitionEvents(const QList<Event>& events, const foundation::DateTime& now);

// The tab to show: the one the user picked; Upcoming while nothing is loaded; Past when it holds the event
// the detail pane shows, or when only past events exist; else Upcoming.
EventsModuleTab resolveEventsModuleTab(std::optional<EventsModuleTab> chosen, const EventPartition* loaded,
                                       std::optional<qint64> selectedEventId);

}  // namespace halvoren
