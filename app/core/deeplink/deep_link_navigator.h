// DeepLinkNavigator: the three router operations that link intake and the return after sign-in need.
//
// The router belongs to the app shell; start-up binds this provider to it, so that these services neither
// build nor own a router:
//
//   ProviderContainer c({deepLinkNavigatorProvider.overrideWith([](Ref& ref) {
//     return std::make_shared<RouterDeepLinkNavigator>(ref.watch(appRouterProvider));   //
//     go/push/openOnStack
//   })});
//
// Until it is bound, reading the provider throws the not-implemented error below, and the services print it
// instead of navigating. UI thread only.
#pragma once

#include "foundation/di/provider.h"

#include <QtCore/QString>

#include <memory>

namespace halvoren {

class DeepLinkNavigator {
 public:
  virtual ~DeepLinkNavigator() = default;
  // Replaces the current location; the router's redirect decides what the user sees.
  virtual void go(const QString& location) = 0;
  // Opens the location over the current screen.
  virtual void push(const QString& location) = 0;
  // Opens the location above the screens that lead to it, so back returns through them.
  virtual void openOnStack(const QString& location) = 0;
};

extern const foundation::Provider<std::shared_ptr<DeepLinkNavigator>> deepLinkNavigatorProvider;

}  // namespace halvoren
