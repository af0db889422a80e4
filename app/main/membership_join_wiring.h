// Where joining a workspace and the announcements gate meet the rest of the client: the router's gate reads
// the pending announcements, the profile set-up joins the church a visitor chose before signing up (and
// opens its outcome page), the local data reset empties the dismissed invite banners, and sign-out forgets
// the invite previews and the dismissed banners of the user who leaves.
//
//   for (auto& o : membershipJoinOverrides()) overrides.push_back(std::move(o));   // start-up overrides
//   registerMembershipJoinResetSteps(registry);                                  // session reset steps
//
// UI thread only.
#pragma once

#include "app/core/storage/db/daos/reset/local_data_reset.h"

#include "foundation/di/provider_base.h"
#include "foundation/di/ref.h"

#include <vector>

namespace halvoren {

class SessionResetRegistry;

std::vector<foundation::Override> membershipJoinOverrides();
void registerMembershipJoinResetSteps(SessionResetRegistry& registry);
// The clear of the dismissed invite banners of every user, for the local data reset.
LocalDataResetStores::Clear dismissedInviteBannersClear(foundation::Ref& ref);

}  // namespace halvoren
