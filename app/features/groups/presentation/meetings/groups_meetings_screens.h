// Where a meeting's survey is reachable: registerGroupsMeetingsScreens gives the app's route table the builder
// of "/groups/:groupId/meetings/:meetingId" (the group, when the caller has it, as the SmallGroup extra);
// appendGroupsMeetingsPaneRoutes contributes the same location to the groups pane table. On the main router
// the screen's page gets the survey's pop veto, so that back on the roster step returns to step 1.
//
//   registerGroupsMeetingsScreens(*registry);                    // start-up
//   appendGroupsMeetingsPaneRoutes(routes, &container);         // the groups pane table
//
// Id segments that are not decimal integers build no screen. UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerGroupsMeetingsScreens(AppScreenRegistry& registry);
void appendGroupsMeetingsPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

}  // namespace halvoren
