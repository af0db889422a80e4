// EventsCheckInRoutes: the check-in desk of events on the local test backend: what the caller may do at an
// event (staff: the desk and the sessions they hold), checking a participant in by badge, by hand, after a
// choice among several posts or with a session sign-up on the spot, the search of participants by name and
// the removal of a check-in.
//
//   EventsCheckInRoutes checkIn(events);
//   loadEventsCheckInDemoSeed(checkIn);                     // data/demo_events_checkin.json
//   if (auto reply = checkIn.route(call)) return *reply;
//
// Verdicts as a server gives them: "OK" (recorded), "ALREADY_CHECKED_IN" (a second check-in at the same post
// records nothing), "NOT_REGISTERED" (a session that needs a sign-up the participant lacks), "UNPAID"
// (recorded while payment is pending) and "TARGET_AMBIGUOUS" (a scan for several posts that fits more than
// one). Refusals: EVENTS.NOT_FOUND (404), EVENTS.NOT_A_VOLUNTEER (403), EVENTS.SCAN_SCOPE_FORBIDDEN (403: not
// the caller's post), EVENTS.BADGE_UNKNOWN (404: no participant of this event has that code, a badge of
// another event included), EVENTS.SCAN_RATE_LIMIT (429 with retry-after 30 and kind "miss" after five
// unknown codes in a row), EVENTS.PARTICIPANT_NOT_FOUND (404), EVENTS.CHECK_IN_NOT_FOUND (404) and
// EVENTS.CHECK_IN_REVOKE_FORBIDDEN (403: another volunteer's check-in or older than 10 minutes).
// Test equipment; UI thread only; the events store outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/events_store.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <optional>
#include <utility>

namespace halvoren::testing {

struct BackendCheckInStaff {
  bool desk = false;
  bool everywhere = false;
  QList<qint64> sessions;
};

struct BackendCheckIn {
  qint64 eventId = 0;
  qint64 participantId = 0;
  std::optional<qint64> sessionId;  // none: the desk
  foundation::DateTime at;
  qint64 byUserId = 0;
  QString method;
};

class EventsCheckInRoutes {
 public:
  explicit EventsCheckInRoutes(EventsStore& events) : events_(events), state_(events.state()) {}

  std::optional<BackendReply> route(const BackendCall& call);

  // (event id, user id) → the posts held.
  QHash<std::pair<qint64, qint64>, BackendCheckInStaff> staff;
  // (event id, user id) → payment status and category at the desk.
  QHash<std::pair<qint64, qint64>, QString> payments;
  QHash<std::pair<qint64, qint64>, QString> categories;
  QList<BackendCheckIn> checkIns;

  // Every check-in with who recorded it.
  foundation::Json inspect() const;

 private:
  struct Target {
    std::optional<qint64> sessionId;
  };

  std::optional<BackendReply> refuseUnlessStaff(const BackendCall& call, const BackendEvent& event,
                                                std::optional<Target> target) const;
  std::optional<qint64> userOfParticipant(const BackendEvent& event, qint64 participantId) const;
  const BackendCheckIn* checkInAt(qint64 eventId, qint64 participantId, const Target& target) const;
  bool registeredFor(qint64 participantId, qint64 sessionId) const;
  bool eligibleAt(const BackendEvent& event, qint64 participantId, const Target& target) const;
  foundation::Json checkIn(const BackendEvent& event, qint64 participantId, const Target& target,
                           qint64 byUser, const QString& method);
  foundation::Json resultJson(const BackendEvent& event, qint64 participantId, const Target& target,
                              const QString& verdict, bool recorded, const QString& method) const;
  foundation::Json optionJson(const BackendEvent& event, qint64 participantId, const Target& target,
                              bool preferred) const;
  BackendReply context(const BackendCall& call, const BackendEvent& event) const;
  BackendReply scan(const BackendCall& call, const BackendEvent& event);
  BackendReply search(const BackendCall& call, const BackendEvent& event) const;
  BackendReply revoke(const BackendCall& call, const BackendEvent& event, qint64 participantId);
  BackendReply registerAndCheckIn(const BackendCall& call, const BackendEvent& event);

  EventsStore& events_;
  BackendState& state_;
  QHash<qint64, int> missesInARow_;  // user → unknown codes in a row
};

bool loadEventsCheckInDemoSeed(EventsCheckInRoutes& routes);

}  // namespace halvoren::testing
