// registerRestoreScreens: the "/auth/restore" row of the route table; its extra is the phone as a QString.
//
//   registerRestoreScreens(registry);        // start-up, once
//
// UI thread only.
#pragma once

#include "app/core/navigation/screens/app_screen_registry.h"
#include "foundation/di/run_once.h"

namespace halvoren {

HALVOREN_RUN_ONCE void registerRestoreScreens(AppScreenRegistry& registry);

}  // namespace halvoren
