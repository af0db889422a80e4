#include "tests/support/backend/events_routes.h"

#include <algorithm>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

std::optional<BackendReply> EventsRoutes::route(const BackendCall& call) {
  if (call.match("GET", "events")) return listEvents(call);
  if (auto a = call.match("GET", "events/#/schedule")) {
    const BackendEvent* event = store_.publishedEvent(a->id(0), call.workspaceId());
    if (!event) return state_.fail(404, u"EVENTS.NOT_FOUND"_s, u"Event not found"_s);
    return state_.ok(store_.scheduleJson(*event));
  }
  if (auto a = call.match("GET", "events/#/my-schedule")) {
    const BackendEvent* event = store_.publishedEvent(a->id(0), call.workspaceId());
    if (!event) return state_.fail(404, u"EVENTS.NOT_FOUND"_s, u"Event not found"_s);
    return state_.ok(store_.myScheduleJson(*event, call.userId()));
  }
  if (auto a = call.match("POST", "events/#/sessions/#/registration"))
    return store_.idempotent.once(call, [&] { return changeRegistration(call, a->id(0), a->id(1), false); });
  if (auto a = call.match("DELETE", "events/#/sessions/#/registration"))
    return changeRegistration(call, a->id(0), a->id(1), true);
  if (auto a = call.match("GET", "events/#/sessions/#/materials")) {
    const BackendEvent* event = store_.publishedEvent(a->id(0), call.workspaceId());
    const BackendEventSession* session = event ? store_.session(*event, a->id(1)) : nullptr;
    if (!session) return state_.fail(404, u"EVENTS.NOT_FOUND"_s, u"Session not found"_s);
    return state_.ok(session->materials);
  }
  if (auto a = call.match("GET", "events/#/my-badge")) {
    const BackendEvent* event = store_.publishedEvent(a->id(0), call.workspaceId());
    if (!event) return state_.fail(404, u"EVENTS.NOT_FOUND"_s, u"Event not found"_s);
    if (!event->participants.contains(call.userId()))
      return state_.fail(404, u"EVENTS.PARTICIPANT_NOT_FOUND"_s, u"You are not on the participant list"_s);
    return state_.ok(store_.badgeJson(*event, call.userId()));
  }
  return std::nullopt;
}

foundation::Json EventsRoutes::eventsSearchHits(const QString& query, qint64 userId) const {
  constexpr int kLimit = 20;
  Json hits = Json::array();
  for (const BackendMembership& m : state_.memberships) {
    if (m.userId != userId) continue;
    for (const Json& hit : store_.searchHits(m.workspaceId, query, kLimit - int(hits.size())))
      hits.push_back(hit);
    if (int(hits.size()) >= kLimit) break;
  }
  return hits;
}

BackendReply EventsRoutes::listEvents(const BackendCall& call) {
  const QString status = call.query(u"status"_s).value_or(u"PUBLISHED"_s);
  QList<const BackendEvent*> found;
  for (const auto& [id, event] : store_.events) {
    if (event.workspaceId == call.workspaceId() && event.status == status) found.append(&event);
  }
  std::stable_sort(found.begin(), found.end(), [](const BackendEvent* a, const BackendEvent* b) {
    return a->startsAt.isBefore(b->startsAt);
  });
  Json items = Json::array();
  for (const BackendEvent* event : found) items.push_back(store_.eventJson(*event));
  return state_.ok(items);
}

BackendReply EventsRoutes::changeRegistration(const BackendCall& call, qint64 eventId, qint64 sessionId,
                                              bool cancelling) {
  BackendEvent* event = store_.publishedEvent(eventId, call.workspaceId());
  if (!event) return state_.fail(404, u"EVENTS.NOT_FOUND"_s, u"Event not found"_s);
  BackendReply refusal;
  const std::optional<Json> result = cancelling
                                         ? store_.cancelFor(*event, call.userId(), sessionId, refusal)
                                         : store_.registerFor(*event, call.userId(), sessionId, refusal);
  if (!result) return refusal;
  publishChange(*event, sessionId);
  return state_.ok(*result);
}

void EventsRoutes::publishChange(const BackendEvent& event, qint64 sessionId) {
  for (auto it = event.participants.constBegin(); it != event.participants.constEnd(); ++it) {
    state_.publish(
        u"user:"_s + QString::number(it.key()),
        Json{{"event", "event.session.registration"}, {"eventId", event.id}, {"sessionId", sessionId}});
  }
}

}  // namespace halvoren::testing
