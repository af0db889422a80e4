// The wiring of the workspace membership area into start-up: the user's membership fetched from the server,
// the workspace list behind the list scopes, the chats' scope filter, the rail's workspace look and the
// notification logos, and the "members" domain of the sync coordinator.
//
//   for (auto& o : membershipOverrides()) overrides.push_back(std::move(o));   // part of startUpOverrides
//   runs.members = membersSyncRun();                                           // the sync coordinator
//
// Pure construction; the factories run on the UI thread.
#pragma once

#include "app/core/offline/sync_domain_sources.h"

#include "foundation/di/provider_base.h"

#include <vector>

namespace halvoren {

// The full member sync of the active workspace's local mirror.
SyncDomainRunFactory membersSyncRun();

std::vector<foundation::Override> membershipOverrides();

}  // namespace halvoren
