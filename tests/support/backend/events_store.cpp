#include "tests/support/backend/events_store.h"

#include "foundation/async/clock.h"

#include <algorithm>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::Json;

namespace {

Json eventsOptionalText(const std::optional<QString>& value) {
  return value ? wireText(*value) : Json(nullptr);
}

Json eventsOptionalTime(const std::optional<DateTime>& value) {
  return value ? wireTime(*value) : Json(nullptr);
}

Json eventsIdList(const QList<qint64>& ids) {
  Json out = Json::array();
  for (const qint64 id : ids) out.push_back(id);
  return out;
}

bool eventsOverlap(const BackendEventSession& a, const BackendEventSession& b) {
  return a.startsAt.isBefore(b.endsAt) && b.startsAt.isBefore(a.endsAt);
}

}  // namespace

Json eventRegistrationJson(const BackendEventRegistration& registration) {
  return {{"sessionId", registration.sessionId},
          {"status", wireText(registration.status)},
          {"registeredAt", wireTime(registration.registeredAt)},
          {"cancelledAt", eventsOptionalTime(registration.cancelledAt)}};
}

BackendEvent* EventsStore::publishedEvent(qint64 eventId, qint64 workspaceId) {
  const auto it = events.find(eventId);
  if (it == events.end() || it->second.workspaceId != workspaceId || it->second.status != u"PUBLISHED"_s)
    return nullptr;
  return &it->second;
}

const BackendEventSession* EventsStore::session(const BackendEvent& event, qint64 sessionId) const {
  for (const BackendEventSession& s : event.sessions)
    if (s.id == sessionId) return &s;
  return nullptr;
}

qint64 EventsStore::seatsTaken(qint64 sessionId) const {
  return std::count_if(registrations.begin(), registrations.end(),
                       [sessionId](const auto& r) { return r.sessionId == sessionId && r.isActive(); });
}

bool EventsStore::registrationOpen(const BackendEventSession& session) const {
  if (!session.requiresRegistration) return false;
  const DateTime now = state_.clock.now();
  if (session.registrationOpensAt && now.isBefore(*session.registrationOpensAt)) return false;
  if (session.registrationClosesAt && !now.isBefore(*session.registrationClosesAt)) return false;
  return true;
}

Json EventsStore::eventJson(const BackendEvent& event) const {
  return {{"id", event.id},
          {"title", wireText(event.title)},
          {"slug", wireText(event.slug)},
          {"description", eventsOptionalText(event.description)},
          {"startsAt", wireTime(event.startsAt)},
          {"endsAt", wireTime(event.endsAt)},
          {"startsOn", event.startsOn.toString(Qt::ISODate).toStdString()},
          {"endsOn", event.endsOn.toString(Qt::ISODate).toStdString()},
          {"timezone", wireText(event.timezone)},
          {"venue", eventsOptionalText(event.venue)},
          {"logoKey", eventsOptionalText(event.logoKey)},
          {"bannerKey", eventsOptionalText(event.bannerKey)},
          {"status", wireText(event.status)},
          {"isKeyEvent", event.isKeyEvent},
          {"showInShowcase", event.showInShowcase},
          {"checkInMode", "BADGE"},
          {"createdAt", wireTime(event.createdAt)},
          {"updatedAt", wireTime(event.createdAt)}};
}

Json EventsStore::sessionJson(const BackendEvent& event, const BackendEventSession& session) const {
  Json out = {{"id", session.id},
              {"parentSessionId", session.parentSessionId ? Json(*session.parentSessionId) : Json(nullptr)},
              {"trackId", session.trackId ? Json(*session.trackId) : Json(nullptr)},
              {"locationId", session.locationId ? Json(*session.locationId) : Json(nullptr)},
              {"type", wireText(session.type)},
              {"title", wireText(session.title)},
              {"description", eventsOptionalText(session.description)},
              {"startsAt", wireTime(session.startsAt)},
              {"endsAt", wireTime(session.endsAt)},
              {"speakerIds", eventsIdList(session.speakerIds)},
              {"hostSpeakerIds", eventsIdList(session.hostSpeakerIds)},
              {"hasMaterials", !session.materials.empty()},
              {"requiresRegistration", session.requiresRegistration},
              {"registrationOpen", registrationOpen(session)},
              {"registrationOpensAt", eventsOptionalTime(session.registrationOpensAt)},
              {"registrationClosesAt", eventsOptionalTime(session.registrationClosesAt)},
              {"streamUrl", eventsOptionalText(session.streamUrl)}};
  if (session.audience) out["audience"] = wireText(*session.audience);
  // A part without a hall of its own is held in its parent's.
  std::optional<qint64> effective = session.locationId;
  if (!effective && session.parentSessionId) {
    if (const BackendEventSession* parent = this->session(event, *session.parentSessionId))
      effective = parent->locationId;
  }
  out["effectiveLocationId"] = effective ? Json(*effective) : Json(nullptr);
  if (session.requiresRegistration) {
    const qint64 taken = seatsTaken(session.id);
    out["seatsTaken"] = taken;
    if (session.capacity) {
      out["capacity"] = *session.capacity;
      out["seatsLeft"] = std::max<qint64>(0, *session.capacity - taken);
    }
  }
  Json parts = Json::array();
  for (const BackendEventSession& part : event.sessions)
    if (part.parentSessionId == session.id) parts.push_back(sessionJson(event, part));
  out["parts"] = parts;
  return out;
}

Json EventsStore::sessionsJson(const BackendEvent& event) const {
  Json out = Json::array();
  for (const BackendEventSession& session : event.sessions)
    if (!session.parentSessionId) out.push_back(sessionJson(event, session));
  return out;
}

Json EventsStore::scheduleJson(const BackendEvent& event) const {
  return {{"event", eventJson(event)},
          {"tracks", event.tracks},
          {"locations", event.locations},
          {"speakers", event.speakers},
          {"sessions", sessionsJson(event)}};
}

Json EventsStore::myScheduleJson(const BackendEvent& event, qint64 userId) const {
  Json out = {{"event", eventJson(event)}, {"sessions", sessionsJson(event)}};
  Json mine = Json::array();
  if (const auto it = event.participants.constFind(userId); it != event.participants.constEnd()) {
    out["participantId"] = *it;
    out["participationMode"] = "ONSITE";
    for (const BackendEventRegistration& r : registrations) {
      if (r.participantId == *it && session(event, r.sessionId)) mine.push_back(eventRegistrationJson(r));
    }
  }
  out["registrations"] = mine;
  return out;
}

Json EventsStore::badgeJson(const BackendEvent& event, qint64 userId) const {
  const qint64 participantId = event.participants.value(userId);
  const BackendUser* user = state_.userById(userId);
  return {{"eventId", event.id},
          {"eventTitle", wireText(event.title)},
          {"participantId", participantId},
          {"badgeQr", "evt:" + std::to_string(event.id) + ":p" + std::to_string(participantId)},
          {"displayName", user ? wireText(user->firstName + u' ' + user->lastName) : Json(nullptr)},
          {"role", "PARTICIPANT"}};
}

BackendEventRegistration* EventsStore::registration(qint64 participantId, qint64 sessionId) {
  for (BackendEventRegistration& r : registrations)
    if (r.participantId == participantId && r.sessionId == sessionId) return &r;
  return nullptr;
}

Json EventsStore::resultJson(const BackendEvent& event, const BackendEventRegistration& registration,
                             qint64 participantId) const {
  const BackendEventSession* signedUp = session(event, registration.sessionId);
  Json conflicts = Json::array();
  if (signedUp && registration.isActive()) {
    for (const BackendEventRegistration& other : registrations) {
      if (other.participantId != participantId || other.sessionId == registration.sessionId ||
          !other.isActive())
        continue;
      const BackendEventSession* s = session(event, other.sessionId);
      if (s && eventsOverlap(*s, *signedUp)) conflicts.push_back(other.sessionId);
    }
  }
  const qint64 taken = seatsTaken(registration.sessionId);
  Json out = {{"registration", eventRegistrationJson(registration)},
              {"sessionId", registration.sessionId},
              {"participantId", participantId},
              {"seatsTaken", taken},
              {"conflictingSessionIds", conflicts},
              {"overCapacity", false}};
  if (signedUp && signedUp->capacity) out["seatsLeft"] = std::max<qint64>(0, *signedUp->capacity - taken);
  return out;
}

std::optional<Json> EventsStore::registerFor(BackendEvent& event, qint64 userId, qint64 sessionId,
                                             BackendReply& refusal) {
  const BackendEventSession* target = session(event, sessionId);
  if (!target) {
    refusal = state_.fail(404, u"EVENTS.NOT_FOUND"_s, u"Session not found"_s);
    return std::nullopt;
  }
  const auto participant = event.participants.constFind(userId);
  if (participant == event.participants.constEnd()) {
    refusal = state_.fail(403, u"EVENTS.NOT_A_PARTICIPANT"_s, u"You are not a participant of this event"_s);
    return std::nullopt;
  }
  if (!target->requiresRegistration || target->parentSessionId) {
    refusal = state_.fail(400, u"EVENTS.REGISTRATION_NOT_REQUIRED"_s, u"This session needs no sign-up"_s);
    return std::nullopt;
  }
  BackendEventRegistration* existing = registration(*participant, sessionId);
  if (existing && existing->isActive()) return resultJson(event, *existing, *participant);
  if (!registrationOpen(*target)) {
    refusal = state_.fail(409, u"EVENTS.REGISTRATION_CLOSED"_s, u"Sign-up for this session is closed"_s);
    return std::nullopt;
  }
  if (target->capacity && seatsTaken(sessionId) >= *target->capacity) {
    refusal = state_.fail(409, u"EVENTS.SESSION_FULL"_s, u"No seats left in this session"_s);
    return std::nullopt;
  }
  const DateTime now = state_.clock.now();
  if (!existing) {
    registrations.append(
        BackendEventRegistration{*participant, sessionId, u"REGISTERED"_s, now, std::nullopt});
    existing = &registrations.last();
  } else {
    existing->status = u"REGISTERED"_s;
    existing->registeredAt = now;
    existing->cancelledAt.reset();
  }
  return resultJson(event, *existing, *participant);
}

std::optional<Json> EventsStore::cancelFor(BackendEvent& event, qint64 userId, qint64 sessionId,
                                           BackendReply& refusal) {
  if (!session(event, sessionId)) {
    refusal = state_.fail(404, u"EVENTS.NOT_FOUND"_s, u"Session not found"_s);
    return std::nullopt;
  }
  const auto participant = event.participants.constFind(userId);
  if (participant == event.participants.constEnd()) {
    refusal = state_.fail(403, u"EVENTS.NOT_A_PARTICIPANT"_s, u"You are not a participant of this event"_s);
    return std::nullopt;
  }
  BackendEventRegistration* existing = registration(*participant, sessionId);
  if (!existing || existing->status != u"REGISTERED"_s) {
    refusal = state_.fail(404, u"EVENTS.REGISTRATION_NOT_FOUND"_s, u"No sign-up for this session"_s);
    return std::nullopt;
  }
  existing->status = u"CANCELLED"_s;
  existing->cancelledAt = state_.clock.now();
  return resultJson(event, *existing, *participant);
}

Json EventsStore::searchHits(qint64 workspaceId, const QString& query, int limit) const {
  const QString needle = query.trimmed().toCaseFolded();
  Json hits = Json::array();
  if (needle.isEmpty()) return hits;
  for (const auto& [id, event] : events) {
    if (event.workspaceId != workspaceId || event.status != u"PUBLISHED"_s) continue;
    const bool found = event.title.toCaseFolded().contains(needle) ||
                       event.venue.value_or(QString()).toCaseFolded().contains(needle) ||
                       event.description.value_or(QString()).toCaseFolded().contains(needle);
    if (!found) continue;
    hits.push_back({{"id", event.id},
                    {"title", wireText(event.title)},
                    {"status", wireText(event.status)},
                    {"startsOn", event.startsOn.toString(Qt::ISODate).toStdString()},
                    {"venue", eventsOptionalText(event.venue)}});
    if (int(hits.size()) >= limit) break;
  }
  return hits;
}

Json EventsStore::inspect() const {
  Json out = Json::array();
  for (const auto& [id, event] : events) {
    Json sessions = Json::array();
    for (const BackendEventSession& s : event.sessions) {
      Json item = {{"id", s.id}, {"title", wireText(s.title)}, {"seatsTaken", seatsTaken(s.id)}};
      if (s.capacity) item["capacity"] = *s.capacity;
      sessions.push_back(item);
    }
    Json signUps = Json::array();
    for (const BackendEventRegistration& r : registrations) {
      if (!session(event, r.sessionId)) continue;
      Json item = eventRegistrationJson(r);
      item["participantId"] = r.participantId;
      item["userId"] = event.participants.key(r.participantId);
      signUps.push_back(item);
    }
    out.push_back({{"id", event.id},
                   {"title", wireText(event.title)},
                   {"isKeyEvent", event.isKeyEvent},
                   {"sessions", sessions},
                   {"registrations", signUps}});
  }
  return out;
}

}  // namespace halvoren::testing
