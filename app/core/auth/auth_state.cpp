#include "app/core/auth/auth_state.h"

namespace halvoren {

AuthState AuthState::shared(Kind kind) {
  static const auto unauthenticated = std::make_shared<const Impl>(Impl{Kind::Unauthenticated, {}});
  static const auto resolving = std::make_shared<const Impl>(Impl{Kind::AuthSessionResolving, {}});
  static const auto noWorkspace = std::make_shared<const Impl>(Impl{Kind::AuthenticatedNoWorkspace, {}});
  switch (kind) {
    case Kind::AuthSessionResolving:
      return AuthState(resolving);
    case Kind::AuthenticatedNoWorkspace:
      return AuthState(noWorkspace);
    default:
      return AuthState(unauthenticated);
  }
}

AuthState AuthState::unauthenticated() { return shared(Kind::Unauthenticated); }
AuthState AuthState::sessionResolving() { return shared(Kind::AuthSessionResolving); }
AuthState AuthState::authenticatedNoWorkspace() { return shared(Kind::AuthenticatedNoWorkspace); }

AuthState AuthState::authenticated(QString workspaceId) {
  return AuthState(std::make_shared<const Impl>(Impl{Kind::Authenticated, std::move(workspaceId)}));
}

}  // namespace halvoren
