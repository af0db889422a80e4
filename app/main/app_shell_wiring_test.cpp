#include "app/main/app_shell_wiring.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/back_stack/router_deep_link_navigator.h"
#include "app/core/notifications/notification_sources.h"
#include "app/core/offline/list_sync_status.h"
#include "app/features/home/application/home_shell_sources.h"
#include "app/features/tasks/application/tasks_list_providers.h"

#include "foundation/async/microtask.h"
#include "foundation/reactive/stream.h"

#include <gtest/gtest.h>

#include <QtWidgets/QLabel>

#include <memory>
#include <optional>
#include <stdexcept>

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

// The tasks tile's count is done with its first load once it is read and no first sync is under way: the
// first sync's count, which a task screen starts, comes in as part of it; with no sync started the stored
// count is all there is to load.
TEST(AppShellWiringTest, TheTasksCountsFirstLoadWaitsOnlyForAFirstSyncUnderWay) {
  const auto status = [](SyncPhase phase, bool synced) {
    return SyncStatus{phase,
                      phase == SyncPhase::offline ? std::make_exception_ptr(std::runtime_error("unreachable"))
                                                  : std::exception_ptr(),
                      synced};
  };
  struct Case {
    const char* what;
    std::optional<int> stored;
    SyncStatus sync;
    bool done;
  };
  const Case cases[] = {
      {"the count not read yet", std::nullopt, status(SyncPhase::idle, true), false},
      {"read, no sync started", 3, status(SyncPhase::idle, false), true},
      {"read, the first sync running", 3, status(SyncPhase::syncing, false), false},
      {"read, the first sync unable to reach the server", 3, status(SyncPhase::offline, false), false},
      {"the first sync done", 3, status(SyncPhase::idle, true), true},
      {"offline after the first sync", 3, status(SyncPhase::offline, true), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The count rows as the device has them: none read yet, or the stored count.
    auto rows =
        std::make_shared<foundation::StreamController<int>>(foundation::StreamController<int>::single());
    if (c.stored) rows->add(*c.stored);
    std::vector<foundation::Override> overrides = wiring();
    overrides.push_back(
        tasksAttentionCountProvider.overrideWith([rows](foundation::Ref&) { return rows->stream(); }));
    foundation::ProviderContainer container(std::move(overrides));
    auto watch = container.listen(
        homeTasksAttentionCountProvider, [](const auto&, const auto&) {}, true);
    container.read(listSyncStatusProvider(u"tasks"_s).notifier())->set(c.sync);
    foundation::drainMicrotasks();
    const HomeBadgeCount badge = container.read(homeTasksAttentionCountProvider);
    EXPECT_EQ(badge.count, c.stored.value_or(0));
    EXPECT_EQ(badge.firstLoadDone, c.done);
  }
}

}  // namespace
}  // namespace halvoren
