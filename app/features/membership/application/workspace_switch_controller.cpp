#include "app/features/membership/application/workspace_switch_controller.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/session/workspace_bootstrap_providers.h"
#include "app/features/membership/application/my_workspaces_providers.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

WorkspaceSwitchController::WorkspaceSwitchController(foundation::Ref& ref)
    : StateNotifier(WorkspaceSwitchState{}), container_(&ref.container()) {}

QCoro::Task<bool> WorkspaceSwitchController::switchTo(qint64 workspaceId) {
  foundation::ProviderContainer* container = container_;
  if (container->read(activeWorkspaceIdProvider) == workspaceId) co_return true;
  auto alive = lifetimeToken();
  setState(WorkspaceSwitchState{WorkspaceSwitchPhase::loading, nullptr});
  std::exception_ptr failure;
  try {
    // Inside the try: a service that cannot be built is a failed switch, not a switch loading for ever.
    auto service = container->read(workspaceBootstrapServiceProvider);
    co_await service->switchTo(workspaceId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    if (alive) setState(WorkspaceSwitchState{WorkspaceSwitchPhase::error, failure});
    co_return false;
  }
  // The server holds the new session: the client follows it even when nobody watches this controller now.
  container->read(authStateControllerProvider.notifier())
      ->setState(AuthState::authenticated(QString::number(workspaceId)));
  if (alive) setState(WorkspaceSwitchState{WorkspaceSwitchPhase::done, nullptr});
  co_return true;
}

const foundation::NotifierProvider<WorkspaceSwitchController> workspaceSwitchControllerProvider =
    foundation::NotifierProvider<WorkspaceSwitchController>::autoDispose(
        QStringLiteral("workspaceSwitchControllerProvider"));

}  // namespace halvoren
