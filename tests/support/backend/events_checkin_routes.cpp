#include "tests/support/backend/events_checkin_routes.h"

#include "foundation/async/clock.h"

#include <QtCore/QFile>

#include <chrono>
#include <cstdio>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

constexpr int kCheckInMissLimit = 5;
constexpr auto kCheckInRevokeWindow = std::chrono::minutes(10);

// A participant's face, as the chats and contacts show it; null without one.
Json faceOf(const BackendUser* user) {
  return user && !user->avatarUrl.isEmpty() ? wireText(user->avatarUrl) : Json(nullptr);
}

std::optional<qint64> checkInSessionOf(const Json& object) {
  if (!object.is_object()) return std::nullopt;
  if (jsonText(object, "scope").value_or(QString()) != u"SESSION"_s) return std::nullopt;
  return jsonInt(object, "sessionId");
}

bool checkInScopeValid(const Json& object) {
  const QString scope = jsonText(object, "scope").value_or(QString());
  if (scope == u"EVENT"_s) return true;
  return scope == u"SESSION"_s && jsonInt(object, "sessionId").has_value();
}

}  // namespace

std::optional<BackendReply> EventsCheckInRoutes::route(const BackendCall& call) {
  const auto eventOf = [&](qint64 id) { return events_.publishedEvent(id, call.workspaceId()); };
  const auto notFound = [&] { return state_.fail(404, u"EVENTS.NOT_FOUND"_s, u"Event not found"_s); };
  if (auto a = call.match("GET", "events/#/check-in/context")) {
    const BackendEvent* event = eventOf(a->id(0));
    return event ? context(call, *event) : notFound();
  }
  if (auto a = call.match("POST", "events/#/check-in/scan")) {
    const BackendEvent* event = eventOf(a->id(0));
    return event ? scan(call, *event) : notFound();
  }
  for (const char* pattern : {"events/#/check-in/confirm", "events/#/check-in/manual"}) {
    if (auto a = call.match("POST", pattern)) {
      const BackendEvent* event = eventOf(a->id(0));
      if (!event) return notFound();
      const Json body = call.body().value_or(Json::object());
      if (!checkInScopeValid(body) || !jsonInt(body, "participantId"))
        return state_.fail(400, u"REQUEST.INVALID"_s, u"participantId and scope are required"_s);
      const Target target{checkInSessionOf(body)};
      if (auto refusal = refuseUnlessStaff(call, *event, target)) return *refusal;
      const qint64 participantId = *jsonInt(body, "participantId");
      if (!userOfParticipant(*event, participantId))
        return state_.fail(404, u"EVENTS.PARTICIPANT_NOT_FOUND"_s, u"No such participant of the event"_s);
      const bool manual = QByteArray(pattern).endsWith("manual");
      return state_.ok(
          checkIn(*event, participantId, target, call.userId(), manual ? u"MANUAL"_s : u"SCAN"_s));
    }
  }
  if (auto a = call.match("POST", "events/#/check-in/register")) {
    const BackendEvent* event = eventOf(a->id(0));
    return event ? registerAndCheckIn(call, *event) : notFound();
  }
  if (auto a = call.match("GET", "events/#/check-in/search")) {
    const BackendEvent* event = eventOf(a->id(0));
    return event ? search(call, *event) : notFound();
  }
  if (auto a = call.match("DELETE", "events/#/participants/#/check-in")) {
    const BackendEvent* event = eventOf(a->id(0));
    return event ? revoke(call, *event, a->id(1)) : notFound();
  }
  return std::nullopt;
}

std::optional<BackendReply> EventsCheckInRoutes::refuseUnlessStaff(const BackendCall& call,
                                                                   const BackendEvent& event,
                                                                   std::optional<Target> target) const {
  const auto it = staff.constFind({event.id, call.userId()});
  if (it == staff.constEnd())
    return state_.fail(403, u"EVENTS.NOT_A_VOLUNTEER"_s, u"You are not a volunteer of this event"_s);
  if (!target || it->everywhere) return std::nullopt;
  const bool holds = target->sessionId ? it->sessions.contains(*target->sessionId) : it->desk;
  if (!holds) return state_.fail(403, u"EVENTS.SCAN_SCOPE_FORBIDDEN"_s, u"This is not your post"_s);
  if (target->sessionId && !events_.session(event, *target->sessionId))
    return state_.fail(404, u"EVENTS.NOT_FOUND"_s, u"Session not found"_s);
  return std::nullopt;
}

std::optional<qint64> EventsCheckInRoutes::userOfParticipant(const BackendEvent& event,
                                                             qint64 participantId) const {
  for (auto it = event.participants.constBegin(); it != event.participants.constEnd(); ++it)
    if (it.value() == participantId) return it.key();
  return std::nullopt;
}

const BackendCheckIn* EventsCheckInRoutes::checkInAt(qint64 eventId, qint64 participantId,
                                                     const Target& target) const {
  for (const BackendCheckIn& c : checkIns)
    if (c.eventId == eventId && c.participantId == participantId && c.sessionId == target.sessionId)
      return &c;
  return nullptr;
}

bool EventsCheckInRoutes::registeredFor(qint64 participantId, qint64 sessionId) const {
  for (const BackendEventRegistration& r : events_.registrations)
    if (r.participantId == participantId && r.sessionId == sessionId && r.isActive()) return true;
  return false;
}

bool EventsCheckInRoutes::eligibleAt(const BackendEvent& event, qint64 participantId,
                                     const Target& target) const {
  if (!target.sessionId) return true;
  const BackendEventSession* session = events_.session(event, *target.sessionId);
  return session && (!session->requiresRegistration || registeredFor(participantId, session->id));
}

Json EventsCheckInRoutes::checkIn(const BackendEvent& event, qint64 participantId, const Target& target,
                                  qint64 byUser, const QString& method) {
  if (checkInAt(event.id, participantId, target))
    return resultJson(event, participantId, target, u"ALREADY_CHECKED_IN"_s, false, method);
  if (!eligibleAt(event, participantId, target))
    return resultJson(event, participantId, target, u"NOT_REGISTERED"_s, false, method);
  checkIns.append({event.id, participantId, target.sessionId, state_.clock.now(), byUser, method});
  const std::optional<qint64> user = userOfParticipant(event, participantId);
  const QString payment = user ? payments.value({event.id, *user}, u"NOT_REQUIRED"_s) : u"NOT_REQUIRED"_s;
  return resultJson(event, participantId, target, payment == u"PENDING"_s ? u"UNPAID"_s : u"OK"_s, true,
                    method);
}

Json EventsCheckInRoutes::resultJson(const BackendEvent& event, qint64 participantId, const Target& target,
                                     const QString& verdict, bool recorded, const QString& method) const {
  const std::optional<qint64> userId = userOfParticipant(event, participantId);
  const BackendUser* user = userId ? state_.userById(*userId) : nullptr;
  const BackendCheckIn* done = checkInAt(event.id, participantId, target);
  const BackendEventSession* session = target.sessionId ? events_.session(event, *target.sessionId) : nullptr;
  Json out = {{"verdict", verdict.toStdString()},
              {"recorded", recorded},
              {"checkedAt", done ? wireTime(done->at) : Json(nullptr)},
              {"scope", target.sessionId ? "SESSION" : "EVENT"},
              {"sessionId", target.sessionId ? Json(*target.sessionId) : Json(nullptr)},
              {"sessionTitle", session ? wireText(session->title) : Json(nullptr)},
              {"method", method.toStdString()},
              {"participantId", participantId},
              {"displayName", user ? wireText(user->firstName + u' ' + user->lastName) : Json(nullptr)},
              {"categoryName", userId && categories.contains({event.id, *userId})
                                   ? wireText(categories.value({event.id, *userId}))
                                   : Json(nullptr)},
              {"role", "PARTICIPANT"},
              {"paymentStatus",
               wireText(userId ? payments.value({event.id, *userId}, u"NOT_REQUIRED"_s) : u"NOT_REQUIRED"_s)},
              {"avatarUrl", faceOf(user)},
              {"attendanceMarked", recorded && target.sessionId.has_value()}};
  return out;
}

Json EventsCheckInRoutes::optionJson(const BackendEvent& event, qint64 participantId, const Target& target,
                                     bool preferred) const {
  const BackendEventSession* session = target.sessionId ? events_.session(event, *target.sessionId) : nullptr;
  const BackendCheckIn* done = checkInAt(event.id, participantId, target);
  Json out = {{"scope", target.sessionId ? "SESSION" : "EVENT"},
              {"sessionId", target.sessionId ? Json(*target.sessionId) : Json(nullptr)},
              {"title", session ? wireText(session->title) : Json(nullptr)},
              {"startsAt", session ? wireTime(session->startsAt) : Json(nullptr)},
              {"endsAt", session ? wireTime(session->endsAt) : Json(nullptr)},
              {"locationName", nullptr},
              {"requiresRegistration", session ? Json(session->requiresRegistration) : Json(nullptr)},
              {"registered", session ? Json(registeredFor(participantId, session->id)) : Json(nullptr)},
              {"eligible", eligibleAt(event, participantId, target)},
              {"alreadyCheckedIn", done != nullptr},
              {"checkedAt", done ? wireTime(done->at) : Json(nullptr)},
              {"preferred", preferred}};
  if (session && session->locationId) {
    for (const Json& location : event.locations)
      if (jsonInt(location, "id") == session->locationId)
        out["locationName"] = location.value("name", Json(nullptr));
  }
  return out;
}

BackendReply EventsCheckInRoutes::context(const BackendCall& call, const BackendEvent& event) const {
  const auto it = staff.constFind({event.id, call.userId()});
  Json sessions = Json::array();
  if (it != staff.constEnd()) {
    for (const BackendEventSession& s : event.sessions) {
      if (!it->everywhere && !it->sessions.contains(s.id)) continue;
      sessions.push_back({{"sessionId", s.id},
                          {"title", wireText(s.title)},
                          {"startsAt", wireTime(s.startsAt)},
                          {"endsAt", wireTime(s.endsAt)},
                          {"requiresRegistration", s.requiresRegistration}});
    }
  }
  const bool isStaff = it != staff.constEnd();
  return state_.ok({{"volunteer", isStaff},
                    {"participantId", event.participants.contains(call.userId())
                                          ? Json(event.participants.value(call.userId()))
                                          : Json(nullptr)},
                    {"desk", isStaff && it->desk},
                    {"canScanAll", isStaff && it->everywhere},
                    {"sessions", sessions}});
}

BackendReply EventsCheckInRoutes::scan(const BackendCall& call, const BackendEvent& event) {
  const Json body = call.body().value_or(Json::object());
  if (!checkInScopeValid(body) || !body.contains("payload"))
    return state_.fail(400, u"REQUEST.INVALID"_s, u"payload and scope are required"_s);
  QList<Target> targets;
  for (const Json& t : body.value("targets", Json::array()))
    if (checkInScopeValid(t)) targets.append({checkInSessionOf(t)});
  if (targets.isEmpty()) targets.append({checkInSessionOf(body)});
  for (const Target& target : targets)
    if (auto refusal = refuseUnlessStaff(call, event, target)) return *refusal;
  if (missesInARow_.value(call.userId()) >= kCheckInMissLimit) {
    BackendReply limited = state_.fail(429, u"EVENTS.SCAN_RATE_LIMIT"_s, u"Too many unknown codes"_s);
    Json envelope = Json::parse(limited.body.toStdString());
    envelope["error"]["payload"] = {{"kind", "miss"}};
    limited.body = QByteArray::fromStdString(envelope.dump());
    limited.headers.append(
        std::pair<QByteArray, QByteArray>(QByteArrayLiteral("retry-after"), QByteArrayLiteral("30")));
    missesInARow_.insert(call.userId(), 0);
    return limited;
  }
  const QString payload = jsonText(body, "payload").value_or(QString()).trimmed();
  std::optional<qint64> participantId;
  for (auto it = event.participants.constBegin(); it != event.participants.constEnd(); ++it) {
    if (QString::fromStdString(events_.badgeJson(event, it.key()).value("badgeQr", "")) == payload)
      participantId = it.value();
  }
  if (!participantId) {
    missesInARow_[call.userId()] += 1;
    return state_.fail(404, u"EVENTS.BADGE_UNKNOWN"_s, u"This code matches no participant of the event"_s);
  }
  missesInARow_.insert(call.userId(), 0);
  if (targets.size() > 1) {
    QList<Target> open;
    for (const Target& t : targets)
      if (eligibleAt(event, *participantId, t) && !checkInAt(event.id, *participantId, t)) open.append(t);
    if (open.size() > 1) {
      Json options = Json::array();
      bool preferredGiven = false;
      for (const Target& t : targets) {
        const bool selectable =
            eligibleAt(event, *participantId, t) && !checkInAt(event.id, *participantId, t);
        options.push_back(optionJson(event, *participantId, t, selectable && !preferredGiven));
        preferredGiven = preferredGiven || selectable;
      }
      Json result =
          resultJson(event, *participantId, targets.first(), u"TARGET_AMBIGUOUS"_s, false, u"SCAN"_s);
      result["targets"] = options;
      return state_.ok(result);
    }
    if (open.size() == 1)
      return state_.ok(checkIn(event, *participantId, open.first(), call.userId(), u"SCAN"_s));
  }
  return state_.ok(checkIn(event, *participantId, targets.first(), call.userId(), u"SCAN"_s));
}

BackendReply EventsCheckInRoutes::registerAndCheckIn(const BackendCall& call, const BackendEvent& event) {
  const Json body = call.body().value_or(Json::object());
  const std::optional<qint64> participantId = jsonInt(body, "participantId");
  const std::optional<qint64> sessionId = jsonInt(body, "sessionId");
  if (!participantId || !sessionId)
    return state_.fail(400, u"REQUEST.INVALID"_s, u"participantId and sessionId are required"_s);
  const Target target{sessionId};
  if (auto refusal = refuseUnlessStaff(call, event, target)) return *refusal;
  if (!userOfParticipant(event, *participantId))
    return state_.fail(404, u"EVENTS.PARTICIPANT_NOT_FOUND"_s, u"No such participant of the event"_s);
  const BackendEventSession* session = events_.session(event, *sessionId);
  bool reused = false;
  for (BackendEventRegistration& r : events_.registrations) {
    if (r.participantId == *participantId && r.sessionId == *sessionId) {
      r.status = u"REGISTERED"_s;
      r.cancelledAt.reset();
      reused = true;
    }
  }
  if (!reused)
    events_.registrations.append(
        {*participantId, *sessionId, u"REGISTERED"_s, state_.clock.now(), std::nullopt});
  qint64 taken = 0;
  for (const BackendEventRegistration& r : events_.registrations)
    if (r.sessionId == *sessionId && r.isActive()) ++taken;
  const Json result = checkIn(event, *participantId, target, call.userId(), u"MANUAL"_s);
  return state_.ok({{"result", result},
                    {"overCapacity", session->capacity && taken > *session->capacity},
                    {"seatsTaken", taken},
                    {"capacity", session->capacity ? Json(*session->capacity) : Json(nullptr)}});
}

BackendReply EventsCheckInRoutes::search(const BackendCall& call, const BackendEvent& event) const {
  const QString scope = call.query(u"scope"_s).value_or(u"EVENT"_s);
  const Target target{scope == u"SESSION"_s ? call.queryInt(u"sessionId"_s) : std::nullopt};
  if (auto refusal = refuseUnlessStaff(call, event, target)) return *refusal;
  const QString query = call.query(u"query"_s).value_or(QString()).trimmed().toCaseFolded();
  const qint64 size = std::max<qint64>(1, call.queryInt(u"size"_s).value_or(20));
  const qint64 page = std::max<qint64>(0, call.queryInt(u"page"_s).value_or(0));
  const BackendEventSession* session = target.sessionId ? events_.session(event, *target.sessionId) : nullptr;
  Json found = Json::array();
  QList<std::pair<QString, qint64>> matches;  // name, user
  for (auto it = event.participants.constBegin(); it != event.participants.constEnd(); ++it) {
    const BackendUser* user = state_.userById(it.key());
    if (!user) continue;
    const QString name = user->firstName + u' ' + user->lastName;
    if (query.size() < 2 || !name.toCaseFolded().contains(query)) continue;
    matches.append({name, it.key()});
  }
  std::sort(matches.begin(), matches.end());
  for (const auto& [name, userId] : matches) {
    const qint64 participantId = event.participants.value(userId);
    const BackendCheckIn* done = checkInAt(event.id, participantId, target);
    Json candidate = {{"participantId", participantId},
                      {"displayName", wireText(name)},
                      {"categoryName", categories.contains({event.id, userId})
                                           ? wireText(categories.value({event.id, userId}))
                                           : Json(nullptr)},
                      {"role", "PARTICIPANT"},
                      {"paymentStatus", wireText(payments.value({event.id, userId}, u"NOT_REQUIRED"_s))},
                      {"avatarUrl", faceOf(state_.userById(userId))},
                      {"checkedAt", done ? wireTime(done->at) : Json(nullptr)},
                      {"registeredForSession", session && session->requiresRegistration
                                                   ? Json(registeredFor(participantId, session->id))
                                                   : Json(nullptr)}};
    found.push_back(candidate);
  }
  Json items = Json::array();
  for (qint64 i = page * size; i < qint64(found.size()) && i < (page + 1) * size; ++i)
    items.push_back(found[i]);
  return state_.numberedPage(items, page, size, qint64(found.size()));
}

BackendReply EventsCheckInRoutes::revoke(const BackendCall& call, const BackendEvent& event,
                                         qint64 participantId) {
  const QString scope = call.query(u"scope"_s).value_or(u"EVENT"_s);
  const Target target{scope == u"SESSION"_s ? call.queryInt(u"sessionId"_s) : std::nullopt};
  if (auto refusal = refuseUnlessStaff(call, event, std::nullopt)) return *refusal;
  for (qsizetype i = 0; i < checkIns.size(); ++i) {
    const BackendCheckIn& c = checkIns[i];
    if (c.eventId != event.id || c.participantId != participantId || c.sessionId != target.sessionId)
      continue;
    if (c.byUserId != call.userId() || state_.clock.now() - c.at > kCheckInRevokeWindow)
      return state_.fail(403, u"EVENTS.CHECK_IN_REVOKE_FORBIDDEN"_s, u"This check-in can't be removed"_s);
    checkIns.removeAt(i);
    return state_.ok(nullptr);
  }
  return state_.fail(404, u"EVENTS.CHECK_IN_NOT_FOUND"_s, u"There is no such check-in"_s);
}

Json EventsCheckInRoutes::inspect() const {
  Json out = Json::array();
  for (const BackendCheckIn& c : checkIns) {
    out.push_back({{"eventId", c.eventId},
                   {"participantId", c.participantId},
                   {"sessionId", c.sessionId ? Json(*c.sessionId) : Json(nullptr)},
                   {"at", wireTime(c.at)},
                   {"byUserId", c.byUserId},
                   {"method", c.method.toStdString()}});
  }
  return out;
}

bool loadEventsCheckInDemoSeed(EventsCheckInRoutes& routes) {
  QFile file(QStringLiteral(HALVOREN_TEST_BACKEND_DATA_DIR "/demo_events_checkin.json"));
  Json data;
  try {
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot be read");
    data = foundation::parseJson(file.readAll());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[test-backend] demo_events_checkin.json: %s\n", e.what());
    return false;
  }
  for (const Json& s : data.value("staff", Json::array())) {
    routes.staff.insert({jsonInt(s, "event").value_or(0), jsonInt(s, "user").value_or(0)},
                        {jsonBool(s, "desk").value_or(false), jsonBool(s, "everywhere").value_or(false),
                         jsonIntList(s, "sessions").value_or(QList<qint64>())});
  }
  for (const Json& p : data.value("participants", Json::array())) {
    const std::pair<qint64, qint64> key{jsonInt(p, "event").value_or(0), jsonInt(p, "user").value_or(0)};
    if (auto payment = jsonText(p, "payment")) routes.payments.insert(key, *payment);
    if (auto category = jsonText(p, "category")) routes.categories.insert(key, *category);
  }
  return true;
}

}  // namespace halvoren::testing
