#include "app/core/deeplink/deep_link_navigator.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<DeepLinkNavigator>> deepLinkNavigatorProvider =
    foundation::Provider<std::shared_ptr<DeepLinkNavigator>>::mustOverride(
        QStringLiteral("deepLinkNavigatorProvider"),
        QStringLiteral("deepLinkNavigatorProvider must be bound to the app router at start-up"));

}  // namespace halvoren
