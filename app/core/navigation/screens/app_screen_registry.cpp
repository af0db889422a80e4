#include "app/core/navigation/screens/app_screen_registry.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<const AppScreenRegistry>> appScreenRegistryProvider =
    foundation::Provider<std::shared_ptr<const AppScreenRegistry>>::mustOverride(
        QStringLiteral("appScreenRegistryProvider"),
        QStringLiteral("appScreenRegistryProvider must be overridden with the app's screen registry"));

}  // namespace halvoren
