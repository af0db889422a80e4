// The landing's row of the route table: "/market" shows MarketScreen.
//
//   registerMarketScreens(registry);
//
// Start-up calls it once while building the registry.
#pragma once

namespace halvoren {

class AppScreenRegistry;

void registerMarketScreens(AppScreenRegistry& registry);

}  // namespace halvoren
