// RouterDeepLinkNavigator: the router operations of link intake (DeepLinkNavigator) on the app router —
// go, push on top, and open on the destination's natural stack.
//
//   ProviderContainer c({..., routerDeepLinkNavigatorOverride()});   // start-up binds link intake to the
//   router
//
// UI thread only. Holds the router for its own life.
#pragma once

#include "app/core/deeplink/deep_link_navigator.h"
#include "foundation/di/provider_base.h"
#include "foundation/router/router.h"

#include <memory>

namespace halvoren {

class RouterDeepLinkNavigator final : public DeepLinkNavigator {
 public:
  explicit RouterDeepLinkNavigator(std::shared_ptr<foundation::Router> router) : router_(std::move(router)) {}

  void go(const QString& location) override;
  void push(const QString& location) override;
  void openOnStack(const QString& location) override;

 private:
  std::shared_ptr<foundation::Router> router_;
};

// Binds deepLinkNavigatorProvider to appRouterProvider.
foundation::Override routerDeepLinkNavigatorOverride();

}  // namespace halvoren
