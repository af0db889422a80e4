#include "app/core/session/session_write_gate.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/app_database_provider.h"

#include <optional>

namespace halvoren {

namespace {

// The tokens found at start are resolved into the session they belong to: what was asked for while they
// were being resolved (the offline start's first requests) was asked for by that same member, and is kept.
bool resolvesTheSameSession(const std::optional<AuthState>& previous, const AuthState& next) {
  if (!previous || previous->kind() != AuthState::Kind::AuthSessionResolving) return false;
  return next.kind() == AuthState::Kind::Authenticated ||
         next.kind() == AuthState::Kind::AuthenticatedNoWorkspace;
}

}  // namespace

const foundation::Provider<WriteGate> sessionWriteGateProvider = foundation::Provider<WriteGate>::keepAlive(
    QStringLiteral("sessionWriteGateProvider"), [](foundation::Ref& ref) {
      WriteGate gate = ref.watch(appDatabaseProvider)->writeGate();
      ref.listen(authStateControllerProvider,
                 [gate](const std::optional<AuthState>& previous, const AuthState& next) mutable {
                   if (!resolvesTheSameSession(previous, next)) gate.advance();
                 });
      return gate;
    });

}  // namespace halvoren
