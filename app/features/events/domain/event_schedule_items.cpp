#include "app/features/events/domain/event_schedule_items.h"

#include "app/core/utils/record_text_form.h"

#include "foundation/di/family_key.h"
#include "halvoren_api/model/events_models.h"

#include <tuple>

namespace halvoren {

EventTrack EventTrack::fromResponse(const api::EventTrackResponse& response) {
  return {
      .id = response.id, .title = response.title, .sortOrder = response.sortOrder, .color = response.color};
}

QString EventTrack::toString() const {
  return RecordTextForm(u"EventTrack")
      .field(u"id", id)
      .field(u"title", title)
      .field(u"sortOrder", sortOrder)
      .field(u"color", color)
      .text();
}

std::optional<QString> EventLocation::offsiteAddress() const {
  if (!address) return std::nullopt;
  QString trimmed = address->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

EventLocation EventLocation::fromResponse(const api::EventLocationResponse& response) {
  return {.id = response.id,
          .name = response.name,
          .directions = response.directions,
          .address = response.address,
          .mediaKeys = response.mediaKeys,
          .capacity = response.capacity};
}

QString EventLocation::toString() const {
  return RecordTextForm(u"EventLocation")
      .field(u"id", id)
      .field(u"name", name)
      .field(u"directions", directions)
      .field(u"address", address)
      .field(u"mediaKeys", mediaKeys)
      .field(u"capacity", capacity)
      .text();
}

EventSpeaker EventSpeaker::fromResponse(const api::EventSpeakerResponse& response) {
  return {.id = response.id,
          .name = response.name,
          .photoKey = response.photoKey,
          .bio = response.bio,
          .personId = response.personId,
          .personDisplayName = response.personDisplayName};
}

QString EventSpeaker::toString() const {
  return RecordTextForm(u"EventSpeaker")
      .field(u"id", id)
      .field(u"name", name)
      .field(u"photoKey", photoKey)
      .field(u"bio", bio)
      .field(u"personId", personId)
      .field(u"personDisplayName", personDisplayName)
      .text();
}

size_t qHash(const EventTrack& value, size_t seed) {
  return foundation::hashValue(std::tie(value.id, value.title, value.sortOrder, value.color), seed);
}

size_t qHash(const EventLocation& value, size_t seed) {
  return foundation::hashValue(
      std::tie(value.id, value.name, value.directions, value.address, value.mediaKeys, value.capacity), seed);
}

size_t qHash(const EventSpeaker& value, size_t seed) {
  return foundation::hashValue(
      std::tie(value.id, value.name, value.photoKey, value.bio, value.personId, value.personDisplayName),
      seed);
}

}  // namespace halvoren
