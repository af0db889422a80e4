#include "app/core/deeplink/pending_church_join.h"

namespace halvoren {

PendingChurchJoin::PendingChurchJoin(foundation::Ref& ref) : StateNotifier(std::nullopt) {
  // The listener ends with this build, and so with this notifier.
  ref.listen(authStateControllerProvider, [this](const std::optional<AuthState>&, const AuthState& next) {
    if (next.kind() == AuthState::Kind::Unauthenticated) setState(std::nullopt);
  });
}

void PendingChurchJoin::acceptConsents(QList<api::JoinWorkspaceConsentItem> items) {
  if (!state()) return;
  PendingChurchJoinRequest next = *state();
  next.consents = std::move(items);  // a copy of the caller's list: later edits of theirs do not reach it
  setState(std::move(next));
}

const foundation::NotifierProvider<PendingChurchJoin> pendingChurchJoinProvider =
    foundation::NotifierProvider<PendingChurchJoin>::keepAlive(QStringLiteral("pendingChurchJoinProvider"));

}  // namespace halvoren
