// The share intake's screen in the app's catalogue: "/share" builds the ShareDispatcherScreen (the route's
// row, its see-through fade and its fallback to "/home" without a payload are the route table's).
//
//   registerShareScreens(*registry);
//
// UI thread only.
#pragma once

#include "foundation/di/run_once.h"

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerShareScreens(AppScreenRegistry& registry);

}  // namespace halvoren
