#include "app/core/session/login_landing.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/pending_invite_discovery.h"
#include "app/core/deeplink/pending_workspace_invite_token.h"
#include "app/core/session/workspace_bootstrap_providers.h"

namespace halvoren {

QCoro::Task<> discoverPendingWorkspaceInvite(foundation::ProviderContainer* container, AuthState state) {
  if (state.kind() != AuthState::Kind::AuthenticatedNoWorkspace) co_return;
  try {
    auto discovery = container->read(pendingInviteDiscoveryProvider);
    const std::optional<QString> token = co_await discovery->firstToken();
    if (!token || container->isDisposed()) co_return;
    container->read(pendingWorkspaceInviteTokenProvider.notifier())->setState(token);
  } catch (...) {
    // No invite to offer; sign-in goes on without one.
  }
}

QCoro::Task<> resolveAuthStateAfterLogin(foundation::ProviderContainer* container) {
  std::optional<AuthState> state;
  try {
    auto service = container->read(workspaceBootstrapServiceProvider);
    state = co_await service->resolve();
  } catch (...) {
  }
  if (container->isDisposed()) co_return;
  try {
    if (state) co_await discoverPendingWorkspaceInvite(container, *state);
    if (container->isDisposed()) co_return;
    container->read(authStateControllerProvider.notifier())
        ->setState(state.value_or(AuthState::authenticatedNoWorkspace()));
  } catch (...) {
    // Only a broken session state provider gets here; there is nothing left to land on.
  }
}

}  // namespace halvoren
