#include "app/features/share_receive/presentation/share_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/share_receive/presentation/share_dispatcher_screen.h"

namespace halvoren {

void registerShareScreens(AppScreenRegistry& registry) {
  registry.add(QStringLiteral("/share"),
               [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                 return new ShareDispatcherScreen(container);
               });
}

}  // namespace halvoren
