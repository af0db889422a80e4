#include "tests/support/backend/settings_profile_routes.h"

#include "foundation/async/clock.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

constexpr int kProfileRoutesBioMaxLength = 500;
constexpr int kProfileRoutesMinAgeYears = 12;

bool backendValidUsername(const QString& name) {
  static const QRegularExpression pattern(u"^[a-z][a-z0-9_]{4,29}$"_s);
  return pattern.match(name).hasMatch();
}

bool backendReservedUsername(const QString& name) {
  static const QSet<QString> reserved = {u"admin"_s,    u"administrator"_s, u"support"_s,
                                         u"halvoren"_s, u"moderator"_s,     u"system"_s};
  return reserved.contains(name);
}

}  // namespace

Json backendProfileJson(const BackendUser& user) {
  Json data = Json::object();
  data["username"] = wireText(user.username);
  data["phone"] = wireText(user.phone);
  data["firstName"] = wireText(user.firstName);
  if (!user.lastName.isEmpty()) data["lastName"] = wireText(user.lastName);
  if (!user.avatarUrl.isEmpty()) data["avatarUrl"] = wireText(user.avatarUrl);
  if (!user.bio.isEmpty()) data["bio"] = wireText(user.bio);
  if (user.birthDate) data["birthDate"] = wireTime(*user.birthDate);
  return data;
}

std::optional<BackendReply> SettingsProfileRoutes::route(const BackendCall& call) {
  if (call.match("PATCH", "user/profile")) return updateProfile(call);
  if (call.match("GET", "user/username-availability")) return availability(call);
  if (call.match("PUT", "user/username")) return changeUsername(call);
  return std::nullopt;
}

BackendUser* SettingsProfileRoutes::user(qint64 id) {
  for (BackendUser& u : state_.users) {
    if (u.id == id) return &u;
  }
  return nullptr;
}

BackendReply SettingsProfileRoutes::updateProfile(const BackendCall& call) {
  BackendUser* me = user(call.userId());
  if (!me) return state_.fail(404, u"USER.NOT_FOUND"_s, u"User not found"_s);
  const std::optional<Json> body = call.body();
  if (!body || !body->is_object())
    return state_.fail(400, u"REQUEST.INVALID"_s, u"A JSON object is required"_s);
  BackendUser next = *me;
  if (body->contains("firstName")) {
    const QString first = jsonText(*body, "firstName").value_or(QString()).trimmed();
    if (first.isEmpty()) return state_.fail(400, u"REQUEST.INVALID"_s, u"First name is required"_s);
    next.firstName = first;
  }
  if (body->contains("lastName")) next.lastName = jsonText(*body, "lastName").value_or(QString()).trimmed();
  if (body->contains("bio")) {
    next.bio = jsonText(*body, "bio").value_or(QString()).trimmed();
    if (next.bio.size() > kProfileRoutesBioMaxLength)
      return state_.fail(400, u"REQUEST.INVALID"_s, u"The bio is longer than 500 characters"_s);
  }
  if (body->contains("birthDate")) {
    const std::optional<QString> text = jsonText(*body, "birthDate");
    foundation::DateTime birth;
    try {
      if (!text) throw std::runtime_error("no date");
      birth = foundation::DateTime::parse(*text);
    } catch (const std::exception&) {
      return state_.fail(400, u"REQUEST.INVALID"_s, u"birthDate is not a date-time"_s);
    }
    const QDate today = state_.clock.now().toUtc().date();
    if (birth.toUtc().date() > today.addYears(-kProfileRoutesMinAgeYears))
      return state_.fail(400, u"USER.BIRTH_DATE_TOO_YOUNG"_s, u"The user must be at least 12 years old"_s);
    next.birthDate = birth.toUtc();
  }
  *me = next;
  publishChange(*me);
  return state_.ok(backendProfileJson(*me));
}

QString backendUsernameRefusal(const BackendState& state, const QString& name, qint64 userId) {
  if (!backendValidUsername(name)) return u"INVALID_FORMAT"_s;
  if (backendReservedUsername(name)) return u"RESERVED"_s;
  for (const BackendUser& u : state.users) {
    if (u.id != userId && u.username.compare(name, Qt::CaseInsensitive) == 0) return u"TAKEN"_s;
  }
  return QString();
}

BackendReply SettingsProfileRoutes::availability(const BackendCall& call) {
  const QString name = call.query(u"username"_s).value_or(QString());
  const QString refusal = backendUsernameRefusal(state_, name, call.userId());
  if (refusal.isEmpty()) return state_.ok(Json{{"available", true}, {"reason", nullptr}});
  return state_.ok(Json{{"available", false}, {"reason", wireText(refusal)}});
}

BackendReply SettingsProfileRoutes::changeUsername(const BackendCall& call) {
  BackendUser* me = user(call.userId());
  if (!me) return state_.fail(404, u"USER.NOT_FOUND"_s, u"User not found"_s);
  const std::optional<Json> body = call.body();
  const QString name = body ? jsonText(*body, "username").value_or(QString()) : QString();
  const QString refusal = backendUsernameRefusal(state_, name, call.userId());
  if (refusal == u"TAKEN")
    return state_.fail(409, u"AUTH.USERNAME_TAKEN"_s, u"This username is already taken"_s);
  if (!refusal.isEmpty())
    return state_.fail(400, u"AUTH.USERNAME_INVALID_FORMAT"_s, u"This username cannot be used"_s);
  me->username = name;
  publishChange(*me);
  return state_.ok(backendProfileJson(*me));
}

void SettingsProfileRoutes::publishChange(const BackendUser& changed) {
  QSet<qint64> audience{changed.id};
  QSet<qint64> workspaces;
  for (const BackendMembership& m : state_.memberships) {
    if (m.userId == changed.id) workspaces.insert(m.workspaceId);
  }
  for (const BackendMembership& m : state_.memberships) {
    if (workspaces.contains(m.workspaceId)) audience.insert(m.userId);
  }
  if (chatPeers_) {
    for (qint64 peer : chatPeers_(changed.id)) audience.insert(peer);
  }
  Json event{{"event", "user.profile.changed"},
             {"userId", changed.id},
             {"firstName", wireText(changed.firstName)},
             {"username", wireText(changed.username)}};
  if (!changed.lastName.isEmpty()) event["lastName"] = wireText(changed.lastName);
  if (!changed.avatarUrl.isEmpty()) event["avatarUrl"] = wireText(changed.avatarUrl);
  for (qint64 id : audience) state_.publish(u"user:"_s + QString::number(id), event);
}

}  // namespace halvoren::testing
