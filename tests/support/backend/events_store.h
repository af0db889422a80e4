// EventsStore: the events of the local test backend: each event of a workspace with its days, tracks, halls,
// speakers and sessions (parts name their parent), who takes part in it, the session sign-ups of the
// participants and the materials of sessions; with the JSON forms the events routes answer with.
//
//   EventsStore events(core);
//   Json schedule = events.scheduleJson(event);              // seat counts of this moment
//   events.registerFor(event, userId, sessionId, refusal);   // a refusal carries the code the client maps
//
// A session's sign-up is open while it requires registration and now lies between its opening and its
// closing time (either may be absent); seats taken are its active sign-ups, seats left the rest of its
// capacity. Signing up again after a cancellation reuses the one record of that session. Times are kept in
// UTC; an event's days are dates of its own zone. Test equipment; UI thread only; the state outlives it.
#pragma once

#include "tests/support/backend/backend_state.h"
#include "tests/support/backend/idempotent_replies.h"

#include "foundation/json/json.h"
#include "foundation/time/date_time.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QList>

#include <map>
#include <optional>

namespace halvoren::testing {

struct BackendEventSession {
  qint64 id = 0;
  std::optional<qint64> parentSessionId;
  std::optional<qint64> trackId;
  std::optional<qint64> locationId;
  QString type;
  std::optional<QString> audience;
  QString title;
  std::optional<QString> description;
  foundation::DateTime startsAt;
  foundation::DateTime endsAt;
  QList<qint64> speakerIds;
  QList<qint64> hostSpeakerIds;
  bool requiresRegistration = false;
  std::optional<qint64> capacity;
  std::optional<foundation::DateTime> registrationOpensAt;
  std::optional<foundation::DateTime> registrationClosesAt;
  std::optional<QString> streamUrl;
  foundation::Json materials = foundation::Json::array();
};

struct BackendEventRegistration {
  qint64 participantId = 0;
  qint64 sessionId = 0;
  QString status;  // REGISTERED, CANCELLED, ATTENDED, MISSED
  foundation::DateTime registeredAt;
  std::optional<foundation::DateTime> cancelledAt;
  bool isActive() const { return status != QStringLiteral("CANCELLED"); }
};

struct BackendEvent {
  qint64 id = 0;
  qint64 workspaceId = 0;
  QString title;
  QString slug;
  std::optional<QString> description;
  std::optional<QString> venue;
  QDate startsOn;
  QDate endsOn;
  foundation::DateTime startsAt;
  foundation::DateTime endsAt;
  QString timezone;
  QString status;  // PUBLISHED, DRAFT, …
  bool isKeyEvent = false;
  bool showInShowcase = false;
  // Media keys "events/<id>/0/<name>" of pictures the backend draws (events_picture_routes.h).
  std::optional<QString> logoKey;
  std::optional<QString> bannerKey;
  foundation::Json tracks = foundation::Json::array();
  foundation::Json locations = foundation::Json::array();
  foundation::Json speakers = foundation::Json::array();
  QList<BackendEventSession> sessions;  // top-level ones and parts, in programme order
  QHash<qint64, qint64> participants;   // user id → participant id
  foundation::DateTime createdAt;
};

class EventsStore {
 public:
  explicit EventsStore(BackendState& state) : state_(state) {}

  BackendState& state() { return state_; }

  std::map<qint64, BackendEvent> events;
  QList<BackendEventRegistration> registrations;
  // Sign-ups sent again with the Idempotency-Key of an earlier one get its reply.
  IdempotentReplies idempotent;
  qint64 nextParticipantId = 5000;

  // The published event of that workspace, or none.
  BackendEvent* publishedEvent(qint64 eventId, qint64 workspaceId);
  const BackendEventSession* session(const BackendEvent& event, qint64 sessionId) const;

  foundation::Json eventJson(const BackendEvent& event) const;
  foundation::Json scheduleJson(const BackendEvent& event) const;
  // participantId absent and no sign-ups for someone who does not take part.
  foundation::Json myScheduleJson(const BackendEvent& event, qint64 userId) const;
  foundation::Json badgeJson(const BackendEvent& event, qint64 userId) const;

  // Sign-up and cancellation: the result JSON, or none with `refusal` filled in.
  std::optional<foundation::Json> registerFor(BackendEvent& event, qint64 userId, qint64 sessionId,
                                              BackendReply& refusal);
  std::optional<foundation::Json> cancelFor(BackendEvent& event, qint64 userId, qint64 sessionId,
                                            BackendReply& refusal);

  // Published events of the workspace whose title, venue or description holds `query` (case folded).
  foundation::Json searchHits(qint64 workspaceId, const QString& query, int limit) const;

  // Every event with its sessions' seat counts and every sign-up, for tests that check the backend's state.
  foundation::Json inspect() const;

 private:
  qint64 seatsTaken(qint64 sessionId) const;
  bool registrationOpen(const BackendEventSession& session) const;
  foundation::Json sessionJson(const BackendEvent& event, const BackendEventSession& session) const;
  foundation::Json sessionsJson(const BackendEvent& event) const;
  BackendEventRegistration* registration(qint64 participantId, qint64 sessionId);
  foundation::Json resultJson(const BackendEvent& event, const BackendEventRegistration& registration,
                              qint64 participantId) const;

  BackendState& state_;
};

// The JSON of one sign-up as the wire has it.
foundation::Json eventRegistrationJson(const BackendEventRegistration& registration);

}  // namespace halvoren::testing
