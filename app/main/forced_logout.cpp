#include "app/main/forced_logout.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/session/session_reset.h"
#include "app/core/session/workspace_bootstrap_providers.h"

namespace halvoren {

QCoro::Task<> forceLogout(std::shared_ptr<ContainerSlot> slot) {
  if (!slot || !slot->container) co_return;
  const SessionReset reset = slot->container->read(sessionResetProvider);
  co_await reset();
}

QCoro::Task<> forceLogoutWithNotice(std::shared_ptr<ContainerSlot> slot, SessionEndReason reason) {
  if (!slot || !slot->container) co_return;
  slot->container->read(sessionEndNoticeProvider.notifier())->setState(reason);
  co_await forceLogout(slot);
}

QCoro::Task<bool> reselectWorkspace(std::shared_ptr<ContainerSlot> slot) {
  if (!slot || !slot->container) co_return false;
  auto service = slot->container->read(workspaceBootstrapServiceProvider);
  const ReclaimResult result = co_await service->reclaimActiveWorkspace();
  foundation::ProviderContainer* container = slot->container;
  if (!container || container->isDisposed()) co_return result == ReclaimResult::success;
  if (result == ReclaimResult::noMembership) {
    auto session = container->read(authStateControllerProvider.notifier());
    if (session->state().kind() == AuthState::Kind::Authenticated) {
      session->setState(AuthState::authenticatedNoWorkspace());
    }
  }
  co_return result == ReclaimResult::success;
}

}  // namespace halvoren
