// Where the attendance screens are reachable. registerGroupsAttendanceScreens gives the app's route table
// the builders of "/groups/:groupId/attendance" (the summary) and "/groups/:groupId/attendance/me" (the
// viewer's own); appendGroupsAttendancePaneRoutes contributes the same locations to the groups pane table.
// Both take the group id from the location and the group only when the extra is a SmallGroup; they never fall
// back to the group's page.
//
//   registerGroupsAttendanceScreens(*registry);                 // start-up
//   appendGroupsAttendancePaneRoutes(routes, &container);      // the groups pane table
//
// An id segment that is not a decimal integer builds no screen. UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerGroupsAttendanceScreens(AppScreenRegistry& registry);
void appendGroupsAttendancePaneRoutes(std::vector<PaneRoute>& routes,
                                      foundation::ProviderContainer* container);

}  // namespace halvoren
