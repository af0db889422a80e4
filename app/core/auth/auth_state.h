// AuthState: where the session stands: signed out, resolving tokens found at start, signed in with an active
// workspace, or signed in without one.
//
// States compare by identity, not by value: the three kinds without fields are shared constants, and every
// authenticated(id) is a new state. So assigning a new Authenticated always notifies, even with the same
// workspace id (features rely on that to re-run per-workspace work), while assigning Unauthenticated while
// signed out notifies nobody.
//
//   controller->setState(AuthState::authenticated(u"42"_s));
//   if (state.kind() == AuthState::Kind::Authenticated) open(state.workspaceId());
//
// An immutable value; copy freely.
#pragma once
#include <QtCore/QString>
#include <memory>

namespace halvoren {

class AuthState {
 public:
  enum class Kind { Unauthenticated, AuthSessionResolving, Authenticated, AuthenticatedNoWorkspace };

  static AuthState unauthenticated();
  static AuthState sessionResolving();
  static AuthState authenticatedNoWorkspace();
  static AuthState authenticated(QString workspaceId);

  Kind kind() const { return impl_->kind; }
  // The decimal id of the active workspace; empty unless kind() is Authenticated.
  const QString& workspaceId() const { return impl_->workspaceId; }

  bool operator==(const AuthState& other) const { return impl_ == other.impl_; }

 private:
  struct Impl {
    Kind kind;
    QString workspaceId;
  };
  explicit AuthState(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}
  static AuthState shared(Kind kind);

  std::shared_ptr<const Impl> impl_;
};

// The state a session starts in when nothing says otherwise.
inline AuthState initialAuthState() { return AuthState::unauthenticated(); }

}  // namespace halvoren
