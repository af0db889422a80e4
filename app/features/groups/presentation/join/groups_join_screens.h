// Where the join request screen is reachable: registerGroupsJoinScreens gives the app's route table the
// builder of "/c/:slug/groups/:groupId/join" (the group's public card, std::shared_ptr<const
// api::GroupPublicCard>, as an optional extra). The groups pane opens no join request: it is a location of a
// church's public pages.
//
//   registerGroupsJoinScreens(*registry);                        // start-up
//
// A group id segment that is not a decimal integer builds no screen. UI thread only.
#pragma once

#include "foundation/di/run_once.h"

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerGroupsJoinScreens(AppScreenRegistry& registry);

}  // namespace halvoren
