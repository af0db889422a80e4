#include "app/features/events/domain/checkin/event_check_in_result.h"

#include "app/core/utils/record_text_form.h"

#include "foundation/di/family_key.h"
#include "halvoren_api/model/event_checkin_models.h"

#include <tuple>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

std::optional<qint64> checkInResultMicros(const std::optional<foundation::DateTime>& value) {
  if (!value) return std::nullopt;
  return value->microsecondsSinceEpoch();
}

}  // namespace

std::optional<EventCheckInTargetChoice> EventCheckInTargetChoice::fromResponse(
    const api::EventCheckInTargetOption& option) {
  const std::optional<EventCheckInScope> scope = checkInScopeFromWire(option.scope);
  if (!scope) return std::nullopt;
  if (*scope == EventCheckInScope::session && !option.sessionId) return std::nullopt;
  return EventCheckInTargetChoice{.scope = *scope,
                                  .sessionId = option.sessionId,
                                  .title = option.title,
                                  .startsAt = option.startsAt,
                                  .endsAt = option.endsAt,
                                  .locationName = option.locationName,
                                  .requiresRegistration = option.requiresRegistration,
                                  .registered = option.registered,
                                  .eligible = option.eligible,
                                  .alreadyCheckedIn = option.alreadyCheckedIn,
                                  .checkedAt = option.checkedAt,
                                  .preferred = option.preferred};
}

QString EventCheckInTargetChoice::toString() const {
  return RecordTextForm(u"EventCheckInTargetChoice")
      .field(u"scope", halvoren::toString(scope))
      .field(u"sessionId", sessionId)
      .field(u"title", title)
      .field(u"startsAt", startsAt)
      .field(u"endsAt", endsAt)
      .field(u"locationName", locationName)
      .field(u"requiresRegistration", requiresRegistration)
      .field(u"registered", registered)
      .field(u"eligible", eligible)
      .field(u"alreadyCheckedIn", alreadyCheckedIn)
      .field(u"checkedAt", checkedAt)
      .field(u"preferred", preferred)
      .text();
}

size_t qHash(const EventCheckInTargetChoice& value, size_t seed) {
  return foundation::hashValue(
      std::make_tuple(u"EventCheckInTargetChoice"_s, value.scope, value.sessionId, value.title,
                      checkInResultMicros(value.startsAt), checkInResultMicros(value.endsAt),
                      value.locationName, value.requiresRegistration, value.registered, value.eligible,
                      value.alreadyCheckedIn, checkInResultMicros(value.checkedAt), value.preferred),
      seed);
}

bool EventCheckInResult::needsTargetChoice() const {
  if (!isTargetAmbiguous()) return false;
  for (const EventCheckInTargetChoice& choice : targets) {
    if (choice.selectable()) return true;
  }
  return false;
}

std::optional<EventCheckInTargetChoice> EventCheckInResult::preferredTarget() const {
  std::optional<EventCheckInTargetChoice> first;
  for (const EventCheckInTargetChoice& choice : targets) {
    if (!choice.selectable()) continue;
    if (choice.preferred) return choice;
    if (!first) first = choice;
  }
  return first;
}

EventCheckInResult EventCheckInResult::fromResponse(const api::EventCheckInResultResponse& response) {
  EventCheckInResult result{.verdict = response.verdict,
                            .recorded = response.recorded,
                            .checkedAt = response.checkedAt,
                            .scope = response.scope,
                            .sessionId = response.sessionId,
                            .sessionTitle = response.sessionTitle,
                            .method = response.method,
                            .participantId = response.participantId,
                            .displayName = response.displayName,
                            .categoryName = response.categoryName,
                            .role = response.role,
                            .paymentStatus = response.paymentStatus,
                            .avatarUrl = response.avatarUrl,
                            .attendanceMarked = response.attendanceMarked};
  if (response.targets) {
    for (const api::EventCheckInTargetOption& option : *response.targets) {
      if (std::optional<EventCheckInTargetChoice> choice = EventCheckInTargetChoice::fromResponse(option))
        result.targets.append(std::move(*choice));
    }
  }
  return result;
}

EventCheckInResult EventCheckInResult::fromRegisterResponse(
    const api::EventRegisterAndCheckInResponse& response) {
  EventCheckInResult result = fromResponse(response.result);
  result.overCapacity = response.overCapacity;
  return result;
}

QString EventCheckInResult::toString() const {
  return RecordTextForm(u"EventCheckInResult")
      .field(u"verdict", verdict)
      .field(u"recorded", recorded)
      .field(u"checkedAt", checkedAt)
      .field(u"scope", scope)
      .field(u"sessionId", sessionId)
      .field(u"sessionTitle", sessionTitle)
      .field(u"method", method)
      .field(u"participantId", participantId)
      .field(u"displayName", displayName)
      .field(u"categoryName", categoryName)
      .field(u"role", role)
      .field(u"paymentStatus", paymentStatus)
      .field(u"avatarUrl", avatarUrl)
      .field(u"attendanceMarked", attendanceMarked)
      .field(u"overCapacity", overCapacity)
      .field(u"targets", targets)
      .text();
}

size_t qHash(const EventCheckInResult& value, size_t seed) {
  size_t h = foundation::hashValue(
      std::make_tuple(u"EventCheckInResult"_s, value.verdict, value.recorded,
                      checkInResultMicros(value.checkedAt), value.scope, value.sessionId, value.sessionTitle,
                      value.method, value.participantId, value.displayName, value.categoryName, value.role),
      seed);
  h = foundation::hashValue(
      std::make_tuple(value.paymentStatus, value.avatarUrl, value.attendanceMarked, value.overCapacity), h);
  for (const EventCheckInTargetChoice& choice : value.targets) h = qHash(choice, h);
  return h;
}

}  // namespace halvoren
