// RegistrationRoutes: signing up a phone number that has no account on the local test backend. The code check
// of such a number hands out a registration token (`begin`); with it the profile set-up asks whether a
// username is free and then registers, which creates the user (in no workspace yet) and signs them in.
//
//   RegistrationRoutes registrations(core, [this](qint64 user, qint64 ws) { return issuePair(user, ws); });
//   data["registrationToken"] = registrations.begin(phone).toStdString();   // in the code check
//   if (auto reply = registrations.publicRoute(request)) return *reply;
//
// Refusals: 401 AUTH.REGISTRATION_TOKEN_INVALID (a token never handed out, or already used), 400
// REQUEST.INVALID (no first name), 400 AUTH.USERNAME_TAKEN, 400 AUTH.USERNAME_INVALID_FORMAT (malformed or
// reserved), 409 AUTH.PHONE_TAKEN (the number got an account meanwhile). Test equipment; UI thread only; the
// state outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/backend_state.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <functional>
#include <optional>

namespace halvoren::testing {

class RegistrationRoutes {
 public:
  // Issues a token pair ({accessToken, refreshToken, accessExpiresIn, refreshExpiresIn}) for a new user.
  using TokenIssuer = std::function<foundation::Json(qint64 userId, qint64 workspaceId)>;

  RegistrationRoutes(BackendState& state, TokenIssuer issueTokens)
      : state_(state), issueTokens_(std::move(issueTokens)) {}

  // A fresh registration token for `phone`, good for one registration.
  QString begin(const QString& phone);
  std::optional<BackendReply> publicRoute(const BackendRequest& request);

 private:
  BackendReply availability(const BackendCall& call);
  BackendReply complete(const BackendCall& call);

  BackendState& state_;
  TokenIssuer issueTokens_;
  QHash<QString, QString> phones_;  // registration token → the phone it was handed out for
};

}  // namespace halvoren::testing
