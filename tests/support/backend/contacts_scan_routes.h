// ContactsScanRoutes: the scan tokens of the users' QR cards on the local test backend — minting a token
// that expires, resolving a scanned one to its owner (which also records that the caller scanned that person
// for the next steps), the join preview of the person's church with what the caller signed before, joining
// that church as a guest with its documents, and connecting with a guest of the caller's own church. Both
// end in the personal chat of the two, created when missing.
//
//   ContactsScanRoutes scans(core, chats, joins);
//   QString token = scans.mintFor(103);                  // a token of user 103, as if shown on their card
//   if (auto reply = scans.route(call)) return *reply;
//
// Refusals: 400 SCAN.TOKEN_INVALID (unknown or malformed), 410 SCAN.TOKEN_EXPIRED, 400 SCAN.SELF, 409
// SCAN.NOT_SCANNED (no recent resolve of that person), 404 USER.NOT_FOUND, 404 PEER.NOT_FOUND (not a guest of
// the caller's church), 400 USER.NO_WORKSPACE, and the join documents' consent refusals; a connect whose
// consent is not version "1.0.0" with the SHA-256 of the cross-church consent text (English or Russian) for
// that church is 409 CONSENT.STALE_VERSION. Test equipment; UI thread only; the states outlive it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/backend_state.h"
#include "tests/support/backend/chat_store.h"
#include "tests/support/backend/join_routes.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <optional>

namespace halvoren::testing {

class ContactsScanRoutes {
 public:
  static constexpr qint64 kTokenSeconds = 300;
  // How long after a resolve the caller may join or connect.
  static constexpr qint64 kScanSeconds = 600;

  ContactsScanRoutes(BackendState& state, ChatStore& chats, JoinRoutes& joins)
      : state_(state), chats_(chats), joins_(joins) {}

  std::optional<BackendReply> route(const BackendCall& call);

  QString mintFor(qint64 userId);
  // The consents connects recorded, as "<caller>/<target>/<workspace>/<version>/<hash>".
  const QStringList& connectConsents() const { return connectConsents_; }

 private:
  struct Token {
    qint64 userId = 0;
    foundation::DateTime expiresAt;
  };
  BackendReply mint(const BackendCall& call);
  BackendReply resolve(const BackendCall& call);
  BackendReply preview(const BackendCall& call);
  BackendReply join(const BackendCall& call);
  BackendReply connect(const BackendCall& call);
  bool scanned(qint64 caller, qint64 target) const;
  bool isGuestIn(qint64 userId, qint64 workspaceId) const;
  bool isMemberIn(qint64 userId, qint64 workspaceId) const;
  std::optional<qint64> sharedWorkspace(qint64 a, qint64 b) const;
  std::optional<qint64> homeWorkspace(qint64 userId) const;
  QString workspaceName(qint64 workspaceId) const;
  BackendChat& personalChat(qint64 a, qint64 b);

  BackendState& state_;
  ChatStore& chats_;
  JoinRoutes& joins_;
  QHash<QString, Token> tokens_;
  QHash<QString, foundation::DateTime> scans_;  // "<caller>/<target>" → when
  QStringList connectConsents_;
};

}  // namespace halvoren::testing
