// SettingsAccountRoutes: the account settings on the local test backend: the signed-in devices of each user
// (this device and two others to begin with; end one or all others), deleting the account (with the password
// when the user has one) and restoring it within the grace period, the subscription banner of a workspace,
// the platform's contribution flag and the app ratings users send.
//
//   SettingsAccountRoutes account(core, [this](qint64 user, qint64 ws) { return issuePair(user, ws); });
//   if (auto reply = account.publicRoute(request)) return *reply;       // the platform flag
//   if (auto reply = account.route(call)) return *reply;
//   account.setPassword(101, u"secret"_s);                               // deletion then asks for it
//
// Refusals: DELETE users/me without the password, or with a wrong one, 403 "AUTH.PASSWORD_REQUIRED"; a
// second deletion 403 "AUTH.ACCOUNT_DELETED"; a restore without a deletion 404 "USER.NOT_IN_GRACE_PERIOD";
// ending the current session 400 "REQUEST.INVALID"; a rating outside 1..5 400 "REQUEST.INVALID". Test
// equipment; UI thread only; the state outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/backend_state.h"

#include "foundation/time/date_time.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <functional>
#include <optional>

namespace halvoren::testing {

class SettingsAccountRoutes {
 public:
  // Issues a token pair ({accessToken, refreshToken, …}) for a restored account.
  using TokenIssuer = std::function<foundation::Json(qint64 userId, qint64 workspaceId)>;

  SettingsAccountRoutes(BackendState& state, TokenIssuer issueTokens)
      : state_(state), issueTokens_(std::move(issueTokens)) {}

  std::optional<BackendReply> publicRoute(const BackendRequest& request);
  std::optional<BackendReply> route(const BackendCall& call);

  void setPassword(qint64 userId, const QString& password) { passwords_.insert(userId, password); }
  // The banner of a workspace by slug; none takes it away (the route then answers data null).
  void setBanner(const QString& slug, std::optional<foundation::Json> banner);
  void setPlatformContributionEnabled(bool enabled) { platformContribution_ = enabled; }

  // For tests: "sessions <userId>", "ratings", "deleted <userId>".
  std::optional<foundation::Json> inspect(const QString& what) const;

 private:
  struct Session {
    qint64 id = 0;
    QString deviceName;
    QString platform;
    std::optional<QString> city;
    foundation::DateTime lastActiveAt;
    bool isCurrent = false;
  };
  QList<Session>& sessionsOf(qint64 userId);
  BackendReply deleteAccount(const BackendCall& call);
  BackendReply banner(const QString& slug) const;

  BackendState& state_;
  TokenIssuer issueTokens_;
  QHash<qint64, QList<Session>> sessions_;
  QHash<qint64, QString> passwords_;
  QHash<qint64, foundation::DateTime> deletedAt_;
  QHash<QString, std::optional<foundation::Json>> banners_;
  foundation::Json ratings_ = foundation::Json::array();
  bool platformContribution_ = true;
};

}  // namespace halvoren::testing
