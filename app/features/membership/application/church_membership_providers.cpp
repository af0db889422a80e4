#include "app/features/membership/application/church_membership_providers.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/features/membership/application/my_workspaces_providers.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QCoro::Task<bool> loadChurchMembership(foundation::Ref ref, QString slug) {
  // Only a session in a workspace asks: a guest and a user still without a church are not members.
  const AuthState state = ref.watch(authStateControllerProvider);
  if (state.kind() != AuthState::Kind::Authenticated) co_return false;
  const WorkspaceList list = co_await ref.future(myWorkspacesProvider);
  for (const api::WorkspaceListItemResponse& workspace : list) {
    if (workspace.slug == slug) co_return true;
  }
  co_return false;
}

const foundation::FutureFamily<bool, QString> churchMembershipProvider =
    foundation::FutureFamily<bool, QString>::autoDispose(u"churchMembershipProvider"_s, loadChurchMembership);

}  // namespace halvoren
