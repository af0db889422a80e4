#include "app/features/home/presentation/home_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/home/presentation/home_shell_screen.h"

namespace halvoren {

void registerHomeScreens(AppScreenRegistry& registry) {
  registry.add(QStringLiteral("/home"),
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 return new HomeShellScreen(
                     container, HomeShellIntents::fromRoute(state.location, state.extra), state.pageKey);
               });
}

}  // namespace halvoren
