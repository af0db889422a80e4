// registerProfileSetupScreens: the "/profile-setup" row of the route table with its ProfileSetupArgs extra.
//
//   registerProfileSetupScreens(registry);        // start-up, once
//
// UI thread only.
#pragma once

#include "app/core/navigation/screens/app_screen_registry.h"
#include "foundation/di/run_once.h"

namespace halvoren {

HALVOREN_RUN_ONCE void registerProfileSetupScreens(AppScreenRegistry& registry);

}  // namespace halvoren
