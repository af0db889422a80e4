#include "app/features/events/domain/checkin/event_check_in_candidate.h"

#include "app/core/utils/record_text_form.h"

#include "foundation/di/family_key.h"
#include "halvoren_api/model/event_checkin_models.h"

#include <tuple>

namespace halvoren {

using namespace Qt::StringLiterals;

EventCheckInCandidate EventCheckInCandidate::fromResponse(
    const api::EventCheckInCandidateResponse& response) {
  return {.participantId = response.participantId,
          .displayName = response.displayName,
          .categoryName = response.categoryName,
          .role = response.role,
          .paymentStatus = response.paymentStatus,
          .avatarUrl = response.avatarUrl,
          .checkedAt = response.checkedAt,
          .registeredForSession = response.registeredForSession};
}

QString EventCheckInCandidate::toString() const {
  return RecordTextForm(u"EventCheckInCandidate")
      .field(u"participantId", participantId)
      .field(u"displayName", displayName)
      .field(u"categoryName", categoryName)
      .field(u"role", role)
      .field(u"paymentStatus", paymentStatus)
      .field(u"avatarUrl", avatarUrl)
      .field(u"checkedAt", checkedAt)
      .field(u"registeredForSession", registeredForSession)
      .text();
}

size_t qHash(const EventCheckInCandidate& value, size_t seed) {
  const std::optional<qint64> checkedAt =
      value.checkedAt ? std::optional<qint64>(value.checkedAt->microsecondsSinceEpoch()) : std::nullopt;
  return foundation::hashValue(
      std::make_tuple(u"EventCheckInCandidate"_s, value.participantId, value.displayName, value.categoryName,
                      value.role, value.paymentStatus, value.avatarUrl, checkedAt,
                      value.registeredForSession),
      seed);
}

}  // namespace halvoren
