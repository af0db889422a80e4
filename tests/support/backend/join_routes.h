// JoinRoutes: the join documents of the workspaces on the local test backend and joining a church as a
// guest: the public list of a workspace's documents, the signed-in user's list with what they signed before,
// and the join that checks the consents sent against the current versions. The invite routes check an
// accept's consents through it as well.
//
//   JoinRoutes joins(core);
//   joins.load(seed);                                  // documents, signatures, churches open to guests
//   if (auto reply = joins.publicRoute(request)) return *reply;
//   if (auto reply = joins.route(call)) return *reply;
//
// Refusals: 404 WORKSPACE.NOT_FOUND, 403 WORKSPACE.NOT_PUBLIC, 409 CONSENT.SET_INCOMPLETE (a required
// document neither signed before nor sent), 409 CONSENT.STALE_VERSION (a version or hash that is not the
// current one). Test equipment; UI thread only; the state outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/backend_state.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

namespace halvoren::testing {

struct BackendJoinDocument {
  qint64 workspaceId = 0;
  QString kind;
  QString title;
  bool required = false;
  QString textVersion;
  QString renderPath;
  // The hash of the document's current text, as the server gives it.
  QString textHash() const;
};

class JoinRoutes {
 public:
  explicit JoinRoutes(BackendState& state) : state_(state) {}

  void load(const foundation::Json& seed);

  std::optional<BackendReply> publicRoute(const BackendRequest& request);
  std::optional<BackendReply> route(const BackendCall& call);

  const BackendWorkspace* workspaceBySlug(const QString& slug) const;
  // Opens the church to guests' joins or closes it; false when there is no such church.
  bool setTakesGuests(const QString& slug, bool takesGuests);
  // A refusal when the consents of a request do not cover the workspace's current required documents; on
  // success the sent ones are recorded as signed.
  std::optional<BackendReply> takeConsents(qint64 userId, qint64 workspaceId, const foundation::Json& body);
  // Adds the membership, or raises a guest to `status`; returns the membership.
  const BackendMembership& enroll(qint64 userId, qint64 workspaceId, const QString& status,
                                  const QString& role);
  QList<BackendJoinDocument> documentsOf(qint64 workspaceId) const;
  bool hasSigned(qint64 userId, const BackendJoinDocument& document) const;

 private:
  BackendReply documents(const QString& slug, std::optional<qint64> viewer);
  BackendReply join(const BackendCall& call, const QString& slug);

  BackendState& state_;
  QList<BackendJoinDocument> documents_;
  QSet<QString> signatures_;  // "user/workspace/kind/version"
  QSet<qint64> guestWorkspaces_;
};

}  // namespace halvoren::testing
