#include "app/core/deeplink/pending_workspace_invite_token.h"

namespace halvoren {

PendingWorkspaceInviteToken::PendingWorkspaceInviteToken(foundation::Ref& ref) : StateNotifier(std::nullopt) {
  // The listener ends with this build, and so with this notifier.
  ref.listen(authStateControllerProvider, [this](const std::optional<AuthState>&, const AuthState& next) {
    if (next.kind() == AuthState::Kind::Unauthenticated) setState(std::nullopt);
  });
}

const foundation::NotifierProvider<PendingWorkspaceInviteToken> pendingWorkspaceInviteTokenProvider =
    foundation::NotifierProvider<PendingWorkspaceInviteToken>::keepAlive(
        QStringLiteral("pendingWorkspaceInviteTokenProvider"));

}  // namespace halvoren
