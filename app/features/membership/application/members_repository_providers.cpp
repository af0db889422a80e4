#include "app/features/membership/application/members_repository_providers.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/session_stamp.h"
#include "app/core/storage/db/daos/groups/groups_providers.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"

#include "foundation/di/clock_provider.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<MembershipRepository>> membershipRepositoryProvider =
    foundation::Provider<std::shared_ptr<MembershipRepository>>::keepAlive(
        QStringLiteral("membershipRepositoryProvider"), [](foundation::Ref& ref) {
          return std::make_shared<MembershipRepository>(ref.watch(apiClientProvider));
        });

const foundation::Provider<std::shared_ptr<MembersLocalRepository>> membersLocalRepositoryProvider =
    foundation::Provider<std::shared_ptr<MembersLocalRepository>>::keepAlive(
        QStringLiteral("membersLocalRepositoryProvider"), [](foundation::Ref& ref) {
          return std::make_shared<MembersLocalRepository>(
              ref.watch(membershipRepositoryProvider), ref.watch(workspaceMembersDaoProvider),
              ref.watch(foundation::clockProvider), sessionSourceOf(ref), ref.watch(kvDaoProvider));
        });

const foundation::Provider<std::shared_ptr<WorkspaceNameStore>> workspaceNameStoreProvider =
    foundation::Provider<std::shared_ptr<WorkspaceNameStore>>::autoDispose(
        QStringLiteral("workspaceNameStoreProvider"),
        [](foundation::Ref& ref) { return std::make_shared<WorkspaceNameStore>(ref.watch(kvDaoProvider)); });

}  // namespace halvoren
