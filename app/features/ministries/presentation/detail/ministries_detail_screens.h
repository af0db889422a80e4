// Where a ministry's page and its people and contact screens are reachable.
// registerMinistriesDetailScreens gives the app's route table the builders of "/ministries/:ministryId" (its
// variants "detail" with a Ministry extra, "public" with the directory card of a ministry the viewer is not
// in, and "loader", reading the ministry by id), "/ministries/:ministryId/members", ".../members/add",
// ".../leaders", ".../responsibles" (each with the Ministry extra) and "/ministries/directory/:ministryId/contact"
// (an optional directory card), and the extra types "Ministry" and "NonMemberMinistryDirectoryCard" their rows
// check. appendMinistriesDetailPaneRoutes contributes the same locations to the ministries pane table; there a
// people location opened without its Ministry shows the ministry's loader instead.
//
//   registerMinistriesDetailScreens(*registry);                   // start-up
//   appendMinistriesDetailPaneRoutes(routes, &container);         // the ministries pane table
//
// An id segment that is not a decimal integer builds no screen. UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerMinistriesDetailScreens(AppScreenRegistry& registry);
void appendMinistriesDetailPaneRoutes(std::vector<PaneRoute>& routes,
                                      foundation::ProviderContainer* container);

}  // namespace halvoren
