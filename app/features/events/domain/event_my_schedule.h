// The member's own side of an event: a session registration (sign-up) with its status, the answer to
// signing up or cancelling, and the member's schedule (the event, their participant id, the sessions and
// their registrations).
//
//   EventMySchedule mine = EventMySchedule::fromResponse(reply);
//   if (const EventSessionRegistration* r = mine.registrationForSession(sessionId); r && r->isActive()) …
//
// A registration keeps its status text; the client tells "CANCELLED", "ATTENDED" and "MISSED" apart.
// Values with equality over every field (lists element by element), a hash that agrees and the text form
// "EventSessionRegistration(sessionId: 7, status: …, …)". Any thread.
#pragma once

#include "app/features/events/domain/event.h"
#include "app/features/events/domain/event_session.h"

#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <cstddef>
#include <optional>

namespace halvoren {

namespace api {
struct EventSessionRegistrationResponse;
struct EventSessionRegistrationResultResponse;
struct EventMyScheduleResponse;
}  // namespace api

struct EventSessionRegistration {
  qint64 sessionId = 0;
  QString status;
  foundation::DateTime registeredAt;
  std::optional<foundation::DateTime> cancelledAt;

  // Every status but "CANCELLED" holds a seat.
  bool isActive() const;

  static EventSessionRegistration fromResponse(const api::EventSessionRegistrationResponse& response);
  QString toString() const;
  bool operator==(const EventSessionRegistration&) const = default;
};

struct EventSessionRegistrationResult {
  EventSessionRegistration registration;
  qint64 sessionId = 0;
  std::optional<qint64> participantId;
  qint64 seatsTaken = 0;
  std::optional<qint64> seatsLeft;
  QList<qint64> conflictingSessionIds;  // the member's other sign-ups that overlap this one

  static EventSessionRegistrationResult fromResponse(
      const api::EventSessionRegistrationResultResponse& response);
  QString toString() const;
  bool operator==(const EventSessionRegistrationResult&) const = default;
};

struct EventMySchedule {
  Event event;
  std::optional<qint64> participantId;  // none when the member is not a participant
  QList<EventSession> sessions;
  QList<EventSessionRegistration> registrations;

  // The first registration for the session, whatever its status (a cancelled one too): the caller decides
  // with isActive().
  const EventSessionRegistration* registrationForSession(qint64 sessionId) const;

  static EventMySchedule fromResponse(const api::EventMyScheduleResponse& response);
  QString toString() const;
  bool operator==(const EventMySchedule&) const = default;
};

size_t qHash(const EventSessionRegistration& value, size_t seed = 0);
size_t qHash(const EventSessionRegistrationResult& value, size_t seed = 0);
size_t qHash(const EventMySchedule& value, size_t seed = 0);

}  // namespace halvoren
