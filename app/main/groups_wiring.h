// The wiring of small groups into start-up: the group screens in the app's screen registry with the extras
// their routes check, the groups pane route table, the groups module in the home shell's module slot and the
// live count on its tile.
//
//   registerGroupsScreens(*registry);                                      // buildAppScreenRegistry
//   for (auto& o : groupsOverrides()) overrides.push_back(std::move(o));   // part of startUpOverrides
//   registerGroupsHomePane(*panes);                                        // the home shell's panes
//
// Pure construction; the builders run on the UI thread.
#pragma once

#include "foundation/di/provider_base.h"
#include "foundation/di/run_once.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

// The name under which a directory card (std::shared_ptr<const api::GroupPublicCard>) is a route's extra.
inline constexpr auto kGroupPublicCardExtraType = "GroupPublicCard";

HALVOREN_RUN_ONCE void registerGroupsScreens(AppScreenRegistry& registry);

std::vector<foundation::Override> groupsOverrides();

}  // namespace halvoren
