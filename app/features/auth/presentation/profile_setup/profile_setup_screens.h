// registerProfileSetupScreens: the "/profile-setup" row of the route table with its ProfileSetupArgs extra.
//
//   registerProfileSetupScreens(registry);        // start-up, once
//
// UI thread only.
#pragma once

#include "app/core/navigation/screens/app_screen_registry.h"

namespace halvoren {

void registerProfileSetupScreens(AppScreenRegistry& registry);

}  // namespace halvoren
