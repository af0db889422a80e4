#include "app/features/events/domain/checkin/event_check_in_context.h"

#include "app/core/utils/record_text_form.h"

#include "foundation/di/family_key.h"
#include "halvoren_api/model/event_checkin_models.h"

#include <tuple>

namespace halvoren {

using namespace Qt::StringLiterals;

EventCheckInSessionInfo EventCheckInSessionInfo::fromResponse(const api::EventCheckInSessionRef& response) {
  return {.sessionId = response.sessionId,
          .title = response.title,
          .startsAt = response.startsAt,
          .endsAt = response.endsAt,
          .requiresRegistration = response.requiresRegistration};
}

QString EventCheckInSessionInfo::toString() const {
  return RecordTextForm(u"EventCheckInSessionInfo")
      .field(u"sessionId", sessionId)
      .field(u"title", title)
      .field(u"startsAt", startsAt)
      .field(u"endsAt", endsAt)
      .field(u"requiresRegistration", requiresRegistration)
      .text();
}

size_t qHash(const EventCheckInSessionInfo& value, size_t seed) {
  return foundation::hashValue(
      std::make_tuple(u"EventCheckInSessionInfo"_s, value.sessionId, value.title,
                      value.startsAt.microsecondsSinceEpoch(), value.endsAt.microsecondsSinceEpoch(),
                      value.requiresRegistration),
      seed);
}

bool EventCheckInContext::canScan() const {
  if (canScanAll) return true;
  if (!volunteer) return false;
  return desk || !sessions.isEmpty();
}

const EventCheckInSessionInfo* EventCheckInContext::sessionById(qint64 sessionId) const {
  for (const EventCheckInSessionInfo& session : sessions) {
    if (session.sessionId == sessionId) return &session;
  }
  return nullptr;
}

EventCheckInContext EventCheckInContext::fromResponse(const api::EventCheckInContextResponse& response) {
  EventCheckInContext context{.volunteer = response.volunteer,
                              .participantId = response.participantId,
                              .desk = response.desk,
                              .canScanAll = response.canScanAll.value_or(false)};
  context.sessions.reserve(response.sessions.size());
  for (const api::EventCheckInSessionRef& session : response.sessions)
    context.sessions.append(EventCheckInSessionInfo::fromResponse(session));
  return context;
}

QString EventCheckInContext::toString() const {
  return RecordTextForm(u"EventCheckInContext")
      .field(u"volunteer", volunteer)
      .field(u"participantId", participantId)
      .field(u"desk", desk)
      .field(u"sessions", sessions)
      .field(u"canScanAll", canScanAll)
      .text();
}

size_t qHash(const EventCheckInContext& value, size_t seed) {
  size_t h = foundation::hashValue(std::make_tuple(u"EventCheckInContext"_s, value.volunteer,
                                                   value.participantId, value.desk, value.canScanAll),
                                   seed);
  for (const EventCheckInSessionInfo& session : value.sessions) h = qHash(session, h);
  return h;
}

}  // namespace halvoren
