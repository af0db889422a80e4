// registerHomeScreens: puts the home shell on the route "/home" of the app's screen registry. The shell gets
// the home intents of the location and its route extra, and its page key.
//
//   AppScreenRegistry registry;
//   registerHomeScreens(registry);      // start-up, with the other features' register functions
//
// UI thread only.
#pragma once

#include "foundation/di/run_once.h"

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerHomeScreens(AppScreenRegistry& registry);

}  // namespace halvoren
