// The landing's row of the route table: "/market" shows MarketScreen.
//
//   registerMarketScreens(registry);
//
// Start-up calls it once while building the registry.
#pragma once

#include "foundation/di/run_once.h"

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerMarketScreens(AppScreenRegistry& registry);

}  // namespace halvoren
