#include "app/market/market_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/market/market_screen.h"

namespace halvoren {

void registerMarketScreens(AppScreenRegistry& registry) {
  registry.add(QStringLiteral("/market"),
               [](foundation::ProviderContainer& container, const foundation::RouteState&) {
                 return new MarketScreen(container);
               });
}

}  // namespace halvoren
