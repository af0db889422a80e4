#include "app/features/groups/application/guests/group_join_session_coordinator.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/session/workspace_bootstrap_providers.h"
#include "app/core/session/workspace_bootstrap_service.h"
#include "app/features/chat/application/manage/created_chat_list_refresh.h"
#include "app/features/home/domain/workspace_membership.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QCoro::Task<bool> GroupJoinSessionCoordinator::ensureMembershipSession() const {
  foundation::ProviderContainer* container = container_;
  try {
    if (container->read(authStateControllerProvider).kind() != AuthState::Kind::Authenticated) {
      // The request may have created the user's first membership: a session without a workspace is
      // resolved again so that it moves into it.
      auto bootstrap = container->read(workspaceBootstrapServiceProvider);
      const AuthState resolved = co_await bootstrap->resolve();
      container->read(authStateControllerProvider.notifier())->setState(resolved);
      if (resolved.kind() != AuthState::Kind::Authenticated) co_return false;
    }
    container->invalidate(myWorkspaceMembershipProvider);
    if (const CreatedChatListRefresh refreshChats = container->read(createdChatListRefreshProvider))
      refreshChats();
    co_return true;
  } catch (...) {
    co_return false;
  }
}

const foundation::Provider<std::shared_ptr<GroupJoinSessionCoordinator>> groupJoinSessionCoordinatorProvider =
    foundation::Provider<std::shared_ptr<GroupJoinSessionCoordinator>>::keepAlive(
        u"groupJoinSessionCoordinatorProvider"_s,
        [](foundation::Ref& ref) { return std::make_shared<GroupJoinSessionCoordinator>(ref.container()); });

}  // namespace halvoren
