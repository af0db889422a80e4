// InviteRoutes: workspace invites on the local test backend: the public preview of a token (whether the
// caller already belongs there when a token comes with the request), accepting it with the join documents'
// consents, and the invites addressed to the signed-in user.
//
//   InviteRoutes invites(core, joins);
//   invites.load(seed);
//   if (auto reply = invites.publicRoute(request, callerId)) return *reply;   // callerId 0: nobody signed in
//   if (auto reply = invites.route(call)) return *reply;
//
// Refusals of an accept: 404 WORKSPACE.INVITE_NOT_FOUND, 410 WORKSPACE.INVITE_EXPIRED,
// 410 WORKSPACE.INVITE_EXHAUSTED, 410 WORKSPACE.INVITE_REVOKED and the consent refusals of JoinRoutes. An
// accept by someone who already joined through the same token answers as the first did and uses nothing.
// Test equipment; UI thread only; the state outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/backend_state.h"
#include "tests/support/backend/join_routes.h"

#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

namespace halvoren::testing {

struct BackendWorkspaceInvite {
  QString token;
  qint64 workspaceId = 0;
  QString roleName;
  QString enrollAs;  // "MEMBER" or "GUEST"
  foundation::DateTime expiresAt;
  int maxUses = 0;
  int uses = 0;
  bool revoked = false;
  QList<qint64> recipients;  // users it is addressed to, listed as their pending invites
  QSet<qint64> acceptedBy;
};

class InviteRoutes {
 public:
  InviteRoutes(BackendState& state, JoinRoutes& joins) : state_(state), joins_(joins) {}

  void load(const foundation::Json& seed);

  std::optional<BackendReply> publicRoute(const BackendRequest& request, qint64 callerId);
  std::optional<BackendReply> route(const BackendCall& call);

 private:
  BackendWorkspaceInvite* find(const QString& token);
  QString statusOf(const BackendWorkspaceInvite& invite) const;
  bool alreadyMember(qint64 userId, const BackendWorkspaceInvite& invite) const;
  BackendReply preview(const QString& token, qint64 callerId);
  BackendReply accept(const BackendCall& call, const QString& token);
  BackendReply mine(const BackendCall& call);

  BackendState& state_;
  JoinRoutes& joins_;
  QList<BackendWorkspaceInvite> invites_;
};

}  // namespace halvoren::testing
