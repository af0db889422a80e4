// SessionStamp: the session a piece of work started under, asked before each write whether it still holds.
// Every sign-in, sign-out, bootstrap and workspace switch assigns a new AuthState, and states compare by
// identity, so a stamp taken before a switch no longer holds afterwards — also when the user has come back to
// the same workspace meanwhile. A listing whose pages name no workspace (the server answers for the token's)
// takes one before its first page and stops, writing nothing, once it fails.
//
//   const SessionStamp stamp = SessionStamp::take(session);
//   const auto page = co_await api->listGroups(cursor);
//   if (!stamp.holdsFor(workspaceId)) co_return;   // the page may be another workspace's
//
// A value; UI thread (the source reads the session's notifier). Without a source every check passes.
#pragma once

#include "app/core/auth/auth_state.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

namespace halvoren {

namespace foundation {
class Ref;
}  // namespace foundation

// The session's current state, read anew on every call.
using SessionSource = std::function<AuthState()>;

// Reads the container's session notifier (kept alive for the container's life).
SessionSource sessionSourceOf(foundation::Ref& ref);

class SessionStamp {
 public:
  static SessionStamp take(const SessionSource& source);

  // Still the session it was taken in.
  bool holds() const;
  // And that session is signed into `workspaceId`.
  bool holdsFor(const QString& workspaceId) const;

 private:
  SessionSource source_;
  std::optional<AuthState> taken_;
};

}  // namespace halvoren
