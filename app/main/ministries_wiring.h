// The wiring of ministries into start-up: the ministry screens in the app's screen registry, the ministries
// pane route table, the ministries module in the home shell's module slot and the live count on its tile.
//
//   registerMinistriesScreens(*registry);                                      // buildAppScreenRegistry
//   for (auto& o : ministriesOverrides()) overrides.push_back(std::move(o));   // part of startUpOverrides
//   registerMinistriesHomePane(*panes);                                        // the home shell's panes
//
// Pure construction; the builders run on the UI thread.
#pragma once

#include "foundation/di/provider_base.h"
#include "foundation/di/run_once.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerMinistriesScreens(AppScreenRegistry& registry);

std::vector<foundation::Override> ministriesOverrides();

}  // namespace halvoren
