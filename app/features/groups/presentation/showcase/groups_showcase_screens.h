// Where a church's public groups are reachable: registerGroupsShowcaseScreens gives the app's route table the
// builders of "/c/:slug/groups" (GuestGroupsScreen) and "/c/:slug/groups/:groupId" (GuestGroupDetailEntryScreen,
// with the route's extra when it is a public card). Both live on the main router only: a guest's pages are
// never opened in the groups pane.
//
//   registerGroupsShowcaseScreens(*registry);   // start-up
//
// An id segment that is not a decimal integer builds no screen. UI thread only.
#pragma once

#include "foundation/di/run_once.h"

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerGroupsShowcaseScreens(AppScreenRegistry& registry);

}  // namespace halvoren
