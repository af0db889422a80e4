// Server-shaped JSON of events, sessions, schedules and sign-ups for the events tests: each builder gives
// the smallest object the client reads, with `extra` keys merged over it.
//
//   Json session = sessionJson(7, "2025-06-01T10:00:00Z", "2025-06-01T11:00:00Z",
//                              {{"requiresRegistration", true}, {"seatsLeft", 3}});
//   EventSession s = EventSession::fromResponse(api::EventSessionResponse::fromJson(session));
//
// Test support only; any thread.
#pragma once

#include "foundation/json/json.h"

#include <utility>

namespace halvoren::events_testing {

inline foundation::Json merged(foundation::Json base, const foundation::Json& extra) {
  if (extra.is_object())
    for (auto it = extra.begin(); it != extra.end(); ++it) base[it.key()] = it.value();
  return base;
}

inline foundation::Json eventJson(qint64 id, const foundation::Json& extra = foundation::Json::object()) {
  return merged({{"id", id},
                 {"title", "Summer conference"},
                 {"slug", "summer"},
                 {"startsAt", "2025-06-01T07:00:00Z"},
                 {"endsAt", "2025-06-03T18:00:00Z"},
                 {"startsOn", "2025-06-01"},
                 {"endsOn", "2025-06-03"},
                 {"timezone", "Europe/Moscow"},
                 {"status", "PUBLISHED"},
                 {"isKeyEvent", false},
                 {"showInShowcase", true},
                 {"createdAt", "2025-01-01T10:00:00Z"},
                 {"updatedAt", "2025-01-01T10:00:00Z"}},
                extra);
}

inline foundation::Json sessionJson(qint64 id, const char* startsAt, const char* endsAt,
                                    const foundation::Json& extra = foundation::Json::object()) {
  return merged({{"id", id},
                 {"type", "SEMINAR"},
                 {"title", "Session " + std::to_string(id)},
                 {"startsAt", startsAt},
                 {"endsAt", endsAt},
                 {"speakerIds", foundation::Json::array()}},
                extra);
}

inline foundation::Json scheduleJson(qint64 eventId, foundation::Json sessions,
                                     const foundation::Json& extra = foundation::Json::object()) {
  return merged({{"event", eventJson(eventId)},
                 {"tracks", foundation::Json::array()},
                 {"locations", foundation::Json::array()},
                 {"speakers", foundation::Json::array()},
                 {"sessions", std::move(sessions)}},
                extra);
}

inline foundation::Json registrationJson(qint64 sessionId, const char* status = "REGISTERED") {
  return {{"sessionId", sessionId}, {"status", status}, {"registeredAt", "2025-05-20T09:00:00Z"}};
}

inline foundation::Json myScheduleJson(qint64 eventId, foundation::Json registrations,
                                       const foundation::Json& extra = foundation::Json::object()) {
  return merged({{"event", eventJson(eventId)},
                 {"participantId", 501},
                 {"sessions", foundation::Json::array()},
                 {"registrations", std::move(registrations)}},
                extra);
}

inline foundation::Json registrationResultJson(qint64 sessionId, const char* status = "REGISTERED",
                                               foundation::Json conflicts = foundation::Json::array()) {
  return {{"registration", registrationJson(sessionId, status)},
          {"sessionId", sessionId},
          {"participantId", 501},
          {"seatsTaken", 10},
          {"seatsLeft", 2},
          {"conflictingSessionIds", std::move(conflicts)}};
}

// The common envelope of a successful reply.
inline foundation::Json envelope(foundation::Json data) {
  return {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}};
}

}  // namespace halvoren::events_testing
