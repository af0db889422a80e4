// EventSchedule: an event's whole programme — the event, its tracks, halls, speakers and top-level sessions
// (each with its parts), every list in reply order — and the lookups the schedule screens use.
//
//   EventSchedule schedule = EventSchedule::fromResponse(reply);
//   if (const EventSession* session = schedule.sessionById(id))
//     for (const EventSpeaker& who : schedule.responsiblesOf(*session)) …
//
// sessionById looks at the top-level sessions and one level of their parts, no deeper. Value equality, a
// hash and the text form "EventSchedule(event: Event(…), tracks: […], …)". Any thread; the pointers a lookup
// returns live as long as the schedule.
#pragma once

#include "app/features/events/domain/event.h"
#include "app/features/events/domain/event_schedule_items.h"
#include "app/features/events/domain/event_session.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <cstddef>
#include <optional>

namespace halvoren {

namespace api {
struct EventScheduleResponse;
}  // namespace api

struct EventSchedule {
  Event event;
  QList<EventTrack> tracks;
  QList<EventLocation> locations;
  QList<EventSpeaker> speakers;
  QList<EventSession> sessions;  // top-level; parts live in their parent's `parts`

  // Each top-level session in order, then its parts, before the next top-level session.
  const EventSession* sessionById(qint64 id) const;
  // Every speaker named by the session's ids, in id order (an id listed twice gives its speaker twice).
  QList<EventSpeaker> speakersOf(const EventSession& session) const;
  QList<EventSpeaker> hostsOf(const EventSession& session) const;
  // Hosts, then speakers, each speaker once at its first place.
  QList<EventSpeaker> responsiblesOf(const EventSession& session) const;
  // None for an absent id (without searching) or no match.
  const EventLocation* locationById(std::optional<qint64> id) const;
  const EventTrack* trackById(std::optional<qint64> id) const;

  static EventSchedule fromResponse(const api::EventScheduleResponse& response);
  QString toString() const;
  bool operator==(const EventSchedule&) const = default;
};

size_t qHash(const EventSchedule& value, size_t seed = 0);

}  // namespace halvoren
