#include "app/features/membership/application/church_join_coordinator.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/deeplink/pending_church_join.h"
#include "app/core/session/workspace_bootstrap_providers.h"
#include "app/core/session/workspace_bootstrap_service.h"

namespace halvoren {

QCoro::Task<> ChurchJoinCoordinator::joinAsGuest(QList<ConsentChoice> consents, QString slug) const {
  foundation::ProviderContainer* container = container_;
  auto repo = container->read(churchJoinRepositoryProvider);
  const api::MyWorkspaceMembershipDto membership = co_await repo->join(std::move(consents), std::move(slug));
  auto bootstrap = container->read(workspaceBootstrapServiceProvider);
  const AuthState next = co_await bootstrap->switchInto(membership.workspaceId);
  container->read(pendingAuthReturnProvider.notifier())->clear();
  container->read(pendingChurchJoinProvider.notifier())->clear();
  container->read(authStateControllerProvider.notifier())->setState(next);
}

const foundation::Provider<std::shared_ptr<ChurchJoinCoordinator>> churchJoinCoordinatorProvider =
    foundation::Provider<std::shared_ptr<ChurchJoinCoordinator>>::autoDispose(
        QStringLiteral("churchJoinCoordinatorProvider"),
        [](foundation::Ref& ref) { return std::make_shared<ChurchJoinCoordinator>(ref.container()); });

}  // namespace halvoren
