#include "app/features/events/domain/event_my_schedule.h"

#include "app/core/utils/record_text_form.h"
#include "app/features/events/domain/events_record_text.h"

#include "foundation/di/family_key.h"
#include "halvoren_api/model/event_registration_models.h"
#include "halvoren_api/model/events_models.h"

#include <tuple>

namespace halvoren {

using namespace Qt::StringLiterals;

bool EventSessionRegistration::isActive() const { return status != u"CANCELLED"_s; }

EventSessionRegistration EventSessionRegistration::fromResponse(
    const api::EventSessionRegistrationResponse& response) {
  return {.sessionId = response.sessionId,
          .status = response.status,
          .registeredAt = response.registeredAt,
          .cancelledAt = response.cancelledAt};
}

QString EventSessionRegistration::toString() const {
  return RecordTextForm(u"EventSessionRegistration")
      .field(u"sessionId", sessionId)
      .field(u"status", status)
      .field(u"registeredAt", eventsInstantText(registeredAt))
      .field(u"cancelledAt", eventsInstantText(cancelledAt))
      .text();
}

EventSessionRegistrationResult EventSessionRegistrationResult::fromResponse(
    const api::EventSessionRegistrationResultResponse& response) {
  return {.registration = EventSessionRegistration::fromResponse(response.registration),
          .sessionId = response.sessionId,
          .participantId = response.participantId,
          .seatsTaken = response.seatsTaken,
          .seatsLeft = response.seatsLeft,
          .conflictingSessionIds = response.conflictingSessionIds};
}

QString EventSessionRegistrationResult::toString() const {
  return RecordTextForm(u"EventSessionRegistrationResult")
      .field(u"registration", registration)
      .field(u"sessionId", sessionId)
      .field(u"participantId", participantId)
      .field(u"seatsTaken", seatsTaken)
      .field(u"seatsLeft", seatsLeft)
      .field(u"conflictingSessionIds", conflictingSessionIds)
      .text();
}

const EventSessionRegistration* EventMySchedule::registrationForSession(qint64 sessionId) const {
  for (const EventSessionRegistration& registration : registrations)
    if (registration.sessionId == sessionId) return &registration;
  return nullptr;
}

EventMySchedule EventMySchedule::fromResponse(const api::EventMyScheduleResponse& response) {
  EventMySchedule out;
  out.event = Event::fromResponse(response.event);
  out.participantId = response.participantId;
  out.sessions.reserve(response.sessions.size());
  for (const api::EventSessionResponse& session : response.sessions)
    out.sessions.append(EventSession::fromResponse(session));
  out.registrations.reserve(response.registrations.size());
  for (const api::EventSessionRegistrationResponse& registration : response.registrations)
    out.registrations.append(EventSessionRegistration::fromResponse(registration));
  return out;
}

QString EventMySchedule::toString() const {
  return RecordTextForm(u"EventMySchedule")
      .field(u"event", event)
      .field(u"participantId", participantId)
      .field(u"sessions", sessions)
      .field(u"registrations", registrations)
      .text();
}

size_t qHash(const EventSessionRegistration& value, size_t seed) {
  return foundation::hashValue(std::tie(value.sessionId, value.status, value.registeredAt, value.cancelledAt),
                               seed);
}

size_t qHash(const EventSessionRegistrationResult& value, size_t seed) {
  return foundation::hashValue(std::tie(value.registration, value.sessionId, value.participantId,
                                        value.seatsTaken, value.seatsLeft, value.conflictingSessionIds),
                               seed);
}

size_t qHash(const EventMySchedule& value, size_t seed) {
  return foundation::hashValue(
      std::tie(value.event, value.participantId, value.sessions, value.registrations), seed);
}

}  // namespace halvoren
