// Where the group page, the members screen and the add-members screen are reachable.
// registerGroupsDetailScreens gives the app's route table the builders of "/groups/:groupId" (its variants
// "detail", with a SmallGroup extra, and "entry", loading by id with an optional directory card),
// "/groups/:groupId/members" and "/groups/:groupId/members/add"; appendGroupsDetailPaneRoutes contributes the
// same locations to the groups pane table. In the pane a members location opened without its SmallGroup shows
// the group's entry screen instead.
//
//   registerGroupsDetailScreens(*registry);                      // start-up
//   appendGroupsDetailPaneRoutes(routes, &container);           // the groups pane table
//
// An id segment that is not a decimal integer builds no screen. UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerGroupsDetailScreens(AppScreenRegistry& registry);
void appendGroupsDetailPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

}  // namespace halvoren
