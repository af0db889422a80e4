#include "app/core/navigation/back_stack/router_deep_link_navigator.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/back_stack/back_stack.h"

namespace halvoren {

void RouterDeepLinkNavigator::go(const QString& location) { router_->go(location); }

void RouterDeepLinkNavigator::push(const QString& location) { BackStack::pushOnTop(*router_, location); }

void RouterDeepLinkNavigator::openOnStack(const QString& location) {
  BackStack::openOnStack(*router_, location);
}

foundation::Override routerDeepLinkNavigatorOverride() {
  return deepLinkNavigatorProvider.overrideWith(
      [](foundation::Ref& ref) -> std::shared_ptr<DeepLinkNavigator> {
        return std::make_shared<RouterDeepLinkNavigator>(ref.watch(appRouterProvider));
      });
}

}  // namespace halvoren
