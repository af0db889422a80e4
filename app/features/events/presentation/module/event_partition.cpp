#include "app/features/events/presentation/module/event_partition.h"

#include <QtCore/QDate>

#include <algorithm>
#include <tuple>

namespace halvoren {

EventPartition partitionEvents(const QList<Event>& events, const foundation::DateTime& now) {
  const QDate today = now.toLocal().date();
  EventPartition out;
  for (const Event& event : events) {
    if (event.endsOn.toLocal().date() < today)
      out.past.append(event);
    else
      out.upcoming.append(event);
  }
  const auto us = [](const foundation::DateTime& t) { return t.microsecondsSinceEpoch(); };
  std::stable_sort(out.upcoming.begin(), out.upcoming.end(), [&](const Event& a, const Event& b) {
    return std::make_tuple(us(a.startsAt), us(a.endsAt), a.id) <
           std::make_tuple(us(b.startsAt), us(b.endsAt), b.id);
  });
  std::stable_sort(out.past.begin(), out.past.end(), [&](const Event& a, const Event& b) {
    return std::make_tuple(us(a.endsAt), us(a.startsAt), a.id) >
           std::make_tuple(us(b.endsAt), us(b.startsAt), b.id);
  });
  return out;
}

EventsModuleTab resolveEventsModuleTab(std::optional<EventsModuleTab> chosen, const EventPartition* loaded,
                                       std::optional<qint64> selectedEventId) {
  if (chosen) return *chosen;
  if (!loaded) return EventsModuleTab::upcoming;
  if (selectedEventId && std::any_of(loaded->past.begin(), loaded->past.end(),
                                     [&](const Event& e) { return e.id == *selectedEventId; }))
    return EventsModuleTab::past;
  if (loaded->upcoming.isEmpty() && !loaded->past.isEmpty()) return EventsModuleTab::past;
  return EventsModuleTab::upcoming;
}

}  // namespace halvoren
