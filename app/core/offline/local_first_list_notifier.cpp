#include "app/core/offline/local_first_list_notifier.h"

namespace halvoren {

std::optional<QString> signedInWorkspaceOf(const AuthState& state) {
  if (state.kind() != AuthState::Kind::Authenticated || state.workspaceId().isEmpty()) return std::nullopt;
  return state.workspaceId();
}

}  // namespace halvoren
