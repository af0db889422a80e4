// The wiring of the workspace membership area into start-up: the user's membership fetched from the server,
// the workspace list behind the list scopes, the chats' scope filter, the rail's workspace look and the
// notification logos, and the "members" domain of the sync coordinator.
//
//   for (auto& o : membershipOverrides()) overrides.push_back(std::move(o));   // part of startUpOverrides
//   runs.members = membersSyncRun();                                           // the sync coordinator
//   registerMembershipHomePane(*registry);                                     // the module's screen
//
// Pure construction; the factories run on the UI thread.
#pragma once

#include "app/core/offline/sync_domain_sources.h"

#include "foundation/di/provider_base.h"

#include <vector>

namespace halvoren {

class HomePaneRegistry;

// The full member sync of the active workspace's local mirror.
SyncDomainRunFactory membersSyncRun();

std::vector<foundation::Override> membershipOverrides();

// The membership module's screen in the home shell's module slot (the shell offers the module only to
// those who may read the member list).
void registerMembershipHomePane(HomePaneRegistry& registry);

}  // namespace halvoren
