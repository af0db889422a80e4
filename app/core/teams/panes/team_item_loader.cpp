#include "app/core/teams/panes/team_item_loader.h"

#include "app/core/auth/auth_state_controller.h"

#include "foundation/di/ref.h"

namespace halvoren {

std::optional<QString> teamCacheWorkspace(const foundation::Ref& ref) {
  const AuthState session = ref.read(authStateControllerProvider);
  if (session.kind() != AuthState::Kind::Authenticated || session.workspaceId().isEmpty())
    return std::nullopt;
  return session.workspaceId();
}

}  // namespace halvoren
