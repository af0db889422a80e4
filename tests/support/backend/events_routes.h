// EventsRoutes: the member side of events on the local test backend: the published events of the caller's
// active workspace (by start), one event's schedule with the seat counts of this moment, the caller's own schedule with
// their sign-ups, signing up for a session and cancelling it, a session's materials and the caller's badge.
//
//   EventsRoutes eventsRoutes(events);
//   if (auto reply = eventsRoutes.route(call)) return *reply;
//
// Refusals carry the codes the client maps: EVENTS.NOT_FOUND (404: no such published event of the workspace,
// or no such session), EVENTS.NOT_A_PARTICIPANT (403), EVENTS.REGISTRATION_NOT_REQUIRED (400),
// EVENTS.REGISTRATION_CLOSED (409), EVENTS.SESSION_FULL (409), EVENTS.REGISTRATION_NOT_FOUND (404) and
// EVENTS.PARTICIPANT_NOT_FOUND (404, a badge for someone who does not take part). A change of a sign-up is
// published on the user channel of every participant of the event ("event.session.registration"), so a
// second client can tell that seats changed; a sign-up sent again with its Idempotency-Key gets the first
// reply. eventsSearchHits answers the events section of the global
// search. Test equipment; UI thread only; the store outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/events_store.h"

#include <optional>

namespace halvoren::testing {

class EventsRoutes {
 public:
  explicit EventsRoutes(EventsStore& store) : store_(store), state_(store.state()) {}

  std::optional<BackendReply> route(const BackendCall& call);

  // The events section of the global search: the published events, of every workspace the user belongs to,
  // whose title, venue or description holds `query` (case folded), at most 20, as GlobalSearchEventHit.
  foundation::Json eventsSearchHits(const QString& query, qint64 userId) const;

 private:
  BackendReply listEvents(const BackendCall& call);
  BackendReply changeRegistration(const BackendCall& call, qint64 eventId, qint64 sessionId, bool cancelling);
  void publishChange(const BackendEvent& event, qint64 sessionId);

  EventsStore& store_;
  BackendState& state_;
};

}  // namespace halvoren::testing
