#include "app/splash/splash_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/splash/splash_screen.h"

namespace halvoren {

void registerSplashScreens(AppScreenRegistry& registry) {
  registry.add(QStringLiteral("/splash"),
               [](foundation::ProviderContainer& container, const foundation::RouteState&) {
                 return new SplashScreen(container, kSplashDuration);
               });
}

}  // namespace halvoren
