#include "app/core/navigation/app_router.h"

#include "app/core/api/error_service_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/navigation/active_route.h"
#include "app/core/navigation/app_transition_page.h"
#include "app/core/navigation/global_redirect_inputs.h"
#include "app/core/responsive/adaptive_page_clamp.h"
#include "foundation/async/microtask.h"
#include "foundation/async/shared_future.h"
#include "foundation/async/spawn.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include <gtest/gtest.h>

#include <QtWidgets/QLabel>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

using foundation::Route;
using foundation::RouteState;

// Whether an announcement waits for the member, as the test sets it.
class TestAnnouncements : public foundation::StateNotifier<bool> {
 public:
  TestAnnouncements() : StateNotifier(false) {}
  void set(bool pending) { setState(pending); }
};
inline const auto testAnnouncementsProvider =
    foundation::NotifierProvider<TestAnnouncements>::keepAlive(QStringLiteral("testAnnouncementsProvider"));

class AppRouterTest : public ::testing::Test {
 protected:
  AppRouterTest()
      : container_({appRouteTableProvider.overrideWithValue(table()),
                    pendingAnnouncementsGateProvider.overrideWith(
                        [](foundation::Ref& ref) { return ref.watch(testAnnouncementsProvider); })}) {}

  AppRouteTable table() {
    auto routes = std::make_shared<std::vector<Route>>();
    auto screen = [this](const RouteState&) -> QWidget* {
      ++built;
      return new QLabel;
    };
    for (const auto& p : {u"/maintenance"_s, u"/splash"_s, u"/market"_s, u"/home"_s, u"/settings/privacy"_s,
                          u"/announcements"_s}) {
      routes->push_back(Route::screen(p, screen));
    }
    routes->push_back(Route::withPage(u"/chat/:chatId"_s, AppTransitionPage::slide(), screen));
    routes->push_back(Route::withPage(u"/avatar-viewer"_s, AppTransitionPage::viewerFade(), screen));
    return routes;
  }

  void signIn() {
    container_.read(authStateControllerProvider.notifier())->setState(AuthState::authenticated(u"1"_s));
  }

  foundation::ProviderContainer container_;
  int built = 0;
};

TEST_F(AppRouterTest, FollowsSessionAndMaintenanceChangesOnTheNextTurn) {
  auto router = container_.read(appRouterProvider);
  EXPECT_EQ(router->location(), u"/splash"_s) << "signed out: the splash is public";
  signIn();
  signIn();
  signIn();
  EXPECT_EQ(router->location(), u"/splash"_s) << "refresh is queued";
  foundation::drainMicrotasks();
  EXPECT_EQ(router->location(), u"/home"_s);

  container_.read(maintenanceControllerProvider.notifier())
      ->enterMaintenance(std::chrono::seconds(30), std::nullopt);
  foundation::drainMicrotasks();
  EXPECT_EQ(router->location(), u"/maintenance"_s);

  container_.read(authStateControllerProvider.notifier())->setState(AuthState::unauthenticated());
  foundation::drainMicrotasks();
  EXPECT_EQ(router->location(), u"/maintenance"_s) << "maintenance holds every session";
}

TEST_F(AppRouterTest, ScreenRoutesAreClampedAndPageRoutesAreNot) {
  auto router = container_.read(appRouterProvider);
  signIn();
  foundation::drainMicrotasks();
  router->go(u"/settings/privacy"_s);
  const auto& page = router->pages().last();
  std::unique_ptr<QWidget> widget(page.route->builder(page.state));
  EXPECT_NE(dynamic_cast<AdaptivePageClamp*>(widget.get()), nullptr);

  foundation::SharedFuture<std::any> closed(router->push(u"/avatar-viewer"_s));
  const auto& viewer = router->pages().last();
  EXPECT_EQ(viewer.page.kind, foundation::PageKind::fade);
  EXPECT_FALSE(viewer.page.opaque);
  EXPECT_EQ(viewer.page.duration, std::chrono::milliseconds(220));
  EXPECT_EQ(viewer.page.reverseDuration, std::chrono::milliseconds(160));
  std::unique_ptr<QWidget> bare(viewer.route->builder(viewer.state));
  EXPECT_EQ(dynamic_cast<AdaptivePageClamp*>(bare.get()), nullptr);
  router->pop();
  foundation::drainMicrotasks();
  EXPECT_TRUE(closed.isReady()) << "the viewer's pusher hears that it closed";
}

TEST_F(AppRouterTest, ActiveRouteFollowsPushesAndPops) {
  auto router = container_.read(appRouterProvider);
  signIn();
  foundation::drainMicrotasks();
  EXPECT_EQ(container_.read(activeRouteProvider), std::nullopt);
  foundation::spawn(router->push(u"/chat/42?x=1"_s), u"[Test]"_s);
  foundation::drainMicrotasks();
  EXPECT_EQ(container_.read(activeRouteProvider), 42);
  router->pop();
  foundation::drainMicrotasks();
  EXPECT_EQ(container_.read(activeRouteProvider), std::nullopt);
}

// The chats pane's chat counts while the home screen is on top; a full-page chat wins, another page hides it.
TEST_F(AppRouterTest, TheChatsPaneChatIsActiveWhileHomeIsOnTop) {
  auto router = container_.read(appRouterProvider);
  signIn();
  foundation::drainMicrotasks();
  ASSERT_TRUE(router->location().startsWith(u"/home"_s)) << router->location().toStdString();
  container_.read(homePaneChatProvider.notifier())->show(this, 7);
  EXPECT_EQ(container_.read(activeRouteProvider), 7);
  foundation::spawn(router->push(u"/chat/42"_s), u"[Test]"_s);
  foundation::drainMicrotasks();
  EXPECT_EQ(container_.read(activeRouteProvider), 42);
  router->pop();
  foundation::spawn(router->push(u"/avatar-viewer"_s), u"[Test]"_s);
  foundation::drainMicrotasks();
  EXPECT_EQ(container_.read(activeRouteProvider), std::nullopt);
  router->pop();
  foundation::drainMicrotasks();
  EXPECT_EQ(container_.read(activeRouteProvider), 7);
  container_.read(homePaneChatProvider.notifier())->show(this, std::nullopt);
  EXPECT_EQ(container_.read(activeRouteProvider), std::nullopt);
}

// An announcement that comes while the member is in a chat lies over it, and once they press OK they are back
// in the chat, on the very page they left (a page made again would lose their place and their keyboard).
TEST_F(AppRouterTest, AfterOkOnAnAnnouncementTheMemberIsBackWhereTheyWere) {
  auto router = container_.read(appRouterProvider);
  signIn();
  foundation::drainMicrotasks();
  foundation::spawn(router->push(u"/chat/42"_s), u"[Test]"_s);
  foundation::drainMicrotasks();
  const auto keys = [&router] {
    QStringList out;
    for (const foundation::RouterPage& page : router->pages()) out << page.key;
    return out;
  };
  const QStringList inTheChat = keys();
  ASSERT_EQ(router->location(), u"/chat/42"_s);

  container_.read(testAnnouncementsProvider.notifier())->set(true);
  foundation::drainMicrotasks();
  ASSERT_EQ(router->location(), u"/announcements"_s);
  EXPECT_EQ(keys().mid(0, inTheChat.size()), inTheChat)
      << "the announcement took the place of the pages it came over: " << keys().join(u", "_s).toStdString();

  container_.read(testAnnouncementsProvider.notifier())->set(false);  // OK pressed
  foundation::drainMicrotasks();
  EXPECT_EQ(router->location(), u"/chat/42"_s) << "after OK the member is not back in the chat";
  EXPECT_EQ(keys(), inTheChat) << "the pages under the announcement were not kept as they were";
}

}  // namespace
}  // namespace halvoren
