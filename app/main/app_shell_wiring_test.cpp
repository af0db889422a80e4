#include "app/main/app_shell_wiring.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/back_stack/router_deep_link_navigator.h"
#include "app/core/notifications/notification_sources.h"

#include "foundation/async/microtask.h"

#include <gtest/gtest.h>

#include <QtWidgets/QLabel>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

using foundation::Route;

AppRouteTable smallTable() {
  auto routes = std::make_shared<std::vector<Route>>();
  auto screen = [](const foundation::RouteState&) -> QWidget* { return new QLabel; };
  for (const auto& pattern : {u"/splash"_s, u"/market"_s, u"/home"_s, u"/chat/:chatId"_s}) {
    routes->push_back(Route::screen(pattern, screen));
  }
  return routes;
}

std::vector<foundation::Override> wiring() {
  std::vector<foundation::Override> overrides = appShellOverrides();
  overrides.push_back(appRouteTableProvider.overrideWithValue(smallTable()));
  overrides.push_back(routerDeepLinkNavigatorOverride());
  return overrides;
}

// A clicked notification opens its chat through the router, and from then on the notifications know that chat
// is on screen; leaving it makes them speak again.
TEST(AppShellWiringTest, NotificationsOpenRoutesAndSeeTheChatOnScreen) {
  foundation::ProviderContainer container(wiring());
  auto router = container.read(appRouterProvider);
  container.read(authStateControllerProvider.notifier())->setState(AuthState::authenticated(u"1"_s));
  foundation::drainMicrotasks();
  ASSERT_EQ(router->location(), u"/home"_s);
  EXPECT_EQ(container.read(openChatIdProvider), std::nullopt);

  const RouteOpener open = container.read(notificationRouteOpenerProvider);
  ASSERT_TRUE(open);
  open(u"/chat/42"_s);
  foundation::drainMicrotasks();
  EXPECT_EQ(router->location(), u"/chat/42"_s);
  EXPECT_EQ(container.read(openChatIdProvider), 42);

  router->pop();
  foundation::drainMicrotasks();
  EXPECT_EQ(router->location(), u"/home"_s) << "the chat opens above the screen that leads to it";
  EXPECT_EQ(container.read(openChatIdProvider), std::nullopt);
}

}  // namespace
}  // namespace halvoren
