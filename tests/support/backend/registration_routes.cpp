#include "tests/support/backend/registration_routes.h"

#include "tests/support/backend/settings_profile_routes.h"

#include "foundation/time/date_time.h"

#include <algorithm>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

QString RegistrationRoutes::begin(const QString& phone) {
  const QString token = u"reg-%1"_s.arg(state_.nextSerial());
  phones_.insert(token, phone);
  return token;
}

std::optional<BackendReply> RegistrationRoutes::publicRoute(const BackendRequest& request) {
  const BackendCall call(request, 0, 0);
  if (call.match("GET", "public/registration/username-availability")) return availability(call);
  if (call.match("POST", "auth/register")) return complete(call);
  return std::nullopt;
}

BackendReply RegistrationRoutes::availability(const BackendCall& call) {
  if (!phones_.contains(call.query(u"registrationToken"_s).value_or(QString()))) {
    return state_.fail(401, u"AUTH.REGISTRATION_TOKEN_INVALID"_s, u"Registration token is not valid"_s);
  }
  const QString refusal = backendUsernameRefusal(state_, call.query(u"username"_s).value_or(QString()), 0);
  if (refusal.isEmpty()) return state_.ok(Json{{"available", true}, {"reason", nullptr}});
  return state_.ok(Json{{"available", false}, {"reason", wireText(refusal)}});
}

BackendReply RegistrationRoutes::complete(const BackendCall& call) {
  const Json body = call.body().value_or(Json::object());
  const QString token = jsonText(body, "registrationToken").value_or(QString());
  const auto phone = phones_.constFind(token);
  if (phone == phones_.constEnd()) {
    return state_.fail(401, u"AUTH.REGISTRATION_TOKEN_INVALID"_s, u"Registration token is not valid"_s);
  }
  const QString firstName = jsonText(body, "firstName").value_or(QString()).trimmed();
  if (firstName.isEmpty()) return state_.fail(400, u"REQUEST.INVALID"_s, u"First name is required"_s);
  const QString username = jsonText(body, "username").value_or(QString());
  const QString refusal = backendUsernameRefusal(state_, username, 0);
  if (refusal == u"TAKEN")
    return state_.fail(400, u"AUTH.USERNAME_TAKEN"_s, u"This username is already taken"_s);
  if (!refusal.isEmpty())
    return state_.fail(400, u"AUTH.USERNAME_INVALID_FORMAT"_s, u"This username cannot be used"_s);
  if (state_.userByPhone(*phone)) {
    return state_.fail(409, u"AUTH.PHONE_TAKEN"_s, u"This phone number already has an account"_s);
  }
  BackendUser user;
  user.id = 1;
  for (const BackendUser& u : state_.users) user.id = std::max(user.id, u.id + 1);
  user.phone = *phone;
  user.username = username;
  user.firstName = firstName;
  user.lastName = jsonText(body, "lastName").value_or(QString()).trimmed();
  if (const auto birth = jsonText(body, "birthDate")) user.birthDate = foundation::DateTime::tryParse(*birth);
  phones_.erase(phone);
  state_.users.append(user);
  Json data = issueTokens_(user.id, 0);
  data["username"] = wireText(user.username);
  return state_.ok(data);
}

}  // namespace halvoren::testing
