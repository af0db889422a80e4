#include "app/features/events/domain/event_session.h"

#include "app/core/utils/record_text_form.h"
#include "app/features/events/domain/events_record_text.h"

#include "foundation/di/family_key.h"
#include "halvoren_api/model/events_models.h"

#include <tuple>

namespace halvoren {

using namespace Qt::StringLiterals;

bool EventSession::isTeamOnly() const { return audience == u"TEAM"_s; }

bool EventSession::hasStreamLink() const { return streamUrl && !streamUrl->trimmed().isEmpty(); }

EventSession EventSession::fromResponse(const api::EventSessionResponse& response) {
  EventSession out;
  out.id = response.id;
  out.parentSessionId = response.parentSessionId;
  out.trackId = response.trackId;
  out.locationId = response.locationId;
  out.effectiveLocationId = response.effectiveLocationId;
  out.type = response.type;
  out.audience = response.audience.value_or(u"ALL"_s);
  out.title = response.title;
  out.description = response.description;
  out.startsAt = response.startsAt;
  out.endsAt = response.endsAt;
  out.speakerIds = response.speakerIds;
  out.hostSpeakerIds = response.hostSpeakerIds.value_or(QList<qint64>());
  if (response.parts) {
    out.parts.reserve(response.parts->size());
    for (const api::EventSessionResponse& part : *response.parts) out.parts.append(fromResponse(part));
  }
  out.requiresRegistration = response.requiresRegistration.value_or(false);
  out.capacity = response.capacity;
  out.seatsTaken = response.seatsTaken;
  out.seatsLeft = response.seatsLeft;
  out.registrationOpensAt = response.registrationOpensAt;
  out.registrationClosesAt = response.registrationClosesAt;
  out.registrationOpen = response.registrationOpen.value_or(false);
  out.hasMaterials = response.hasMaterials.value_or(false);
  out.streamUrl = response.streamUrl;
  out.streamVisibility = response.streamVisibility;
  return out;
}

QString EventSession::toString() const {
  return RecordTextForm(u"EventSession")
      .field(u"id", id)
      .field(u"parentSessionId", parentSessionId)
      .field(u"trackId", trackId)
      .field(u"locationId", locationId)
      .field(u"effectiveLocationId", effectiveLocationId)
      .field(u"type", type)
      .field(u"audience", audience)
      .field(u"title", title)
      .field(u"description", description)
      .field(u"startsAt", eventsInstantText(startsAt))
      .field(u"endsAt", eventsInstantText(endsAt))
      .field(u"speakerIds", speakerIds)
      .field(u"hostSpeakerIds", hostSpeakerIds)
      .field(u"parts", parts)
      .field(u"requiresRegistration", requiresRegistration)
      .field(u"capacity", capacity)
      .field(u"seatsTaken", seatsTaken)
      .field(u"seatsLeft", seatsLeft)
      .field(u"registrationOpensAt", eventsInstantText(registrationOpensAt))
      .field(u"registrationClosesAt", eventsInstantText(registrationClosesAt))
      .field(u"registrationOpen", registrationOpen)
      .field(u"hasMaterials", hasMaterials)
      .field(u"streamUrl", streamUrl)
      .field(u"streamVisibility", streamVisibility)
      .text();
}

bool EventSession::operator==(const EventSession&) const = default;

size_t qHash(const EventSession& value, size_t seed) {
  size_t parts = size_t(value.parts.size());
  for (const EventSession& part : value.parts) parts = foundation::hashValue(std::tie(parts, part));
  const size_t head = foundation::hashValue(
      std::tie(value.id, value.parentSessionId, value.trackId, value.locationId, value.effectiveLocationId,
               value.type, value.audience, value.title, value.description, value.startsAt, value.endsAt,
               value.speakerIds, value.hostSpeakerIds),
      seed);
  return foundation::hashValue(std::tie(head, parts, value.requiresRegistration, value.capacity,
                                        value.seatsTaken, value.seatsLeft, value.registrationOpensAt,
                                        value.registrationClosesAt, value.registrationOpen,
                                        value.hasMaterials, value.streamUrl, value.streamVisibility));
}

}  // namespace halvoren
