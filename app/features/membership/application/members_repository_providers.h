// The membership repositories of the process: the member and role calls, the local mirror of members, and
// the name and kind copies of the workspace list.
//
//   auto local = ref.watch(membersLocalRepositoryProvider);
//   foundation::spawn(local->syncAll(workspaceId), u"[Members]"_s);
//
// The repositories are kept alive and rebuilt only when the API client, the database or the clock changes;
// the name store follows the key-value accessor. UI thread only.
#pragma once

#include "app/features/membership/data/members_local_repository.h"
#include "app/features/membership/data/membership_repository.h"
#include "app/features/membership/data/workspace_name_store.h"

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<MembershipRepository>> membershipRepositoryProvider;
extern const foundation::Provider<std::shared_ptr<MembersLocalRepository>> membersLocalRepositoryProvider;
extern const foundation::Provider<std::shared_ptr<WorkspaceNameStore>> workspaceNameStoreProvider;

}  // namespace halvoren
