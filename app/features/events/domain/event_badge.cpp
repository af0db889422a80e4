#include "app/features/events/domain/event_badge.h"

#include "app/core/utils/record_text_form.h"

#include "foundation/di/family_key.h"
#include "halvoren_api/model/event_registration_models.h"

#include <tuple>

namespace halvoren {

EventBadge EventBadge::fromResponse(const api::EventMyBadgeResponse& response) {
  return {.eventId = response.eventId,
          .eventTitle = response.eventTitle,
          .participantId = response.participantId,
          .qrPayload = response.badgeQr,
          .displayName = response.displayName,
          .categoryName = response.categoryName,
          .role = response.role};
}

QString EventBadge::toString() const {
  return RecordTextForm(u"EventBadge")
      .field(u"eventId", eventId)
      .field(u"eventTitle", eventTitle)
      .field(u"participantId", participantId)
      .field(u"qrPayload", qrPayload)
      .field(u"displayName", displayName)
      .field(u"categoryName", categoryName)
      .field(u"role", role)
      .text();
}

size_t qHash(const EventBadge& value, size_t seed) {
  return foundation::hashValue(std::tie(value.eventId, value.eventTitle, value.participantId, value.qrPayload,
                                        value.displayName, value.categoryName, value.role),
                               seed);
}

}  // namespace halvoren
