#include "app/core/navigation/back_stack/back_stack.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/back_stack/router_deep_link_navigator.h"
#include "foundation/async/completer.h"
#include "foundation/async/microtask.h"
#include "foundation/async/shared_future.h"
#include "foundation/async/spawn.h"
#include "foundation/router/router_overlay_host.h"

#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

using foundation::Route;
using foundation::RouteState;

std::shared_ptr<foundation::Router> makeRouter() {
  std::vector<Route> routes;
  auto screen = [](const RouteState&) -> QWidget* { return nullptr; };
  for (const auto& p :
       {u"/home"_s, u"/chat/:chatId"_s, u"/groups/:groupId"_s, u"/groups/:groupId/meetings/:meetingId"_s,
        u"/song-sets/detail"_s, u"/song-sets/play"_s, u"/events/:eventId"_s,
        u"/events/:eventId/sessions/:sessionId"_s, u"/settings/privacy"_s}) {
    routes.push_back(Route::screen(p, screen));
  }
  return std::make_shared<foundation::Router>(foundation::Router::Options{
      .routes = std::move(routes), .globalRedirect = {}, .initialLocation = u"/home"_s});
}

QStringList locations(const foundation::Router& router) {
  QStringList out;
  for (const auto& page : router.pages()) out.append(page.state.location);
  return out;
}

TEST(BackStackTest, ParentOfFollowsTheHierarchy) {
  const std::vector<std::pair<QString, std::optional<QString>>> cases = {
      {u"/home"_s, std::nullopt},
      {u"/home?chat=5"_s, std::nullopt},
      {u"/calendar"_s, std::nullopt},
      {u"/tasks"_s, std::nullopt},
      {u"/announcements"_s, std::nullopt},
      {u"/song-sets"_s, std::nullopt},
      {u"/song-sets/detail?id=3"_s, u"/home?module=worship&songsTab=sets"_s},
      {u"/song-sets/play?id=12&index=2"_s, u"/song-sets/detail?id=12"_s},
      {u"/song-sets/play"_s, u"/song-sets/detail?id=0"_s},
      {u"/song-sets/play?id=x"_s, u"/song-sets/detail?id=0"_s},
      {u"/groups/5"_s, u"/home?module=smallGroups"_s},
      {u"/groups/5/members"_s, u"/home"_s},
      {u"/groups/5/meetings/9"_s, u"/groups/5"_s},
      {u"/groups/05/meetings/9"_s, u"/groups/5"_s},
      {u"/groups/x/meetings/9"_s, u"/home"_s},
      {u"/groups/5/attendance"_s, u"/groups/5"_s},
      {u"/groups/5/attendance/me"_s, u"/groups/5"_s},
      {u"/ministries/4"_s, u"/home?module=ministries"_s},
      {u"/tasks/7"_s, u"/home?module=tasks"_s},
      {u"/tasks/7/edit"_s, u"/home"_s},
      {u"/calendar/events/2?occurrence=0"_s, u"/home?module=calendar"_s},
      {u"/settings"_s, u"/home?module=settings"_s},
      {u"/settings/storage/files/3"_s, u"/home?module=settings"_s},
      {u"/events/3"_s, u"/home?module=events"_s},
      {u"/events/x"_s, u"/home"_s},
      {u"/events/3/sessions/7"_s, u"/events/3"_s},
      {u"/c/grace/questions/new"_s, u"/c/grace/questions"_s},
      {u"/c/a%2Fb/questions/5"_s, u"/c/a%2Fb/questions"_s},
      {u"/c/grace/questions"_s, u"/home"_s},
      {u"/c/grace/covenant"_s, u"/c/grace"_s},
      {u"/chat/5"_s, u"/home"_s},
  };
  for (const auto& [location, parent] : cases) {
    EXPECT_EQ(BackStack::parentOf(location), parent) << location.toStdString();
  }
}

TEST(BackStackTest, BackStacksRunFromARootToTheDestination) {
  const std::vector<std::pair<QString, QStringList>> cases = {
      {u"/groups/5/meetings/9"_s, {u"/home?module=smallGroups"_s, u"/groups/5"_s, u"/groups/5/meetings/9"_s}},
      {u"/events/3/sessions/7"_s, {u"/home?module=events"_s, u"/events/3"_s, u"/events/3/sessions/7"_s}},
      {u"/song-sets/play?id=12"_s,
       {u"/home?module=worship&songsTab=sets"_s, u"/song-sets/detail?id=12"_s, u"/song-sets/play?id=12"_s}},
      {u"/c/grace/questions/new"_s, {u"/home"_s, u"/c/grace/questions"_s, u"/c/grace/questions/new"_s}},
      {u"/c/grace/covenant"_s, {u"/home"_s, u"/c/grace"_s, u"/c/grace/covenant"_s}},
      {u"/chat/5"_s, {u"/home"_s, u"/chat/5"_s}},
      {u"/settings"_s, {u"/home?module=settings"_s, u"/settings"_s}},
      {u"/tasks"_s, {u"/tasks"_s}},
      {u"/home?chat=5"_s, {u"/home?chat=5"_s}},
  };
  for (const auto& [location, stack] : cases) {
    EXPECT_EQ(BackStack::backStackFor(location), stack) << location.toStdString();
  }
}

TEST(BackStackTest, OpenOnStackGoesToTheRootAndPushesTheRest) {
  auto router = makeRouter();
  router->go(u"/settings/privacy"_s);
  BackStack::openOnStack(*router, u"/groups/5/meetings/9"_s, QSizeF(400, 800));
  EXPECT_EQ(locations(*router),
            (QStringList{u"/home?module=smallGroups"_s, u"/groups/5"_s, u"/groups/5/meetings/9"_s}));
  for (const auto& page : router->pages()) EXPECT_FALSE(page.state.extra.has_value());

  BackStack::openOnStack(*router, u"/chat/5"_s, QSizeF(500, 900));
  EXPECT_EQ(locations(*router), (QStringList{u"/home"_s, u"/chat/5"_s})) << "narrow window";
  BackStack::openOnStack(*router, u"/chat/5"_s, QSizeF(1280, 800));
  EXPECT_EQ(locations(*router), QStringList{u"/home?chat=5"_s}) << "two panes: the chat opens inside home";
  BackStack::openOnStack(*router, u"/chat/5"_s, std::nullopt);
  EXPECT_EQ(locations(*router), (QStringList{u"/home"_s, u"/chat/5"_s})) << "no mounted root view: as given";
}

class RootView : public QWidget, public foundation::RouterOverlayHost {
 public:
  void insertOverlay(QWidget*, QWidget*) override {}
  void removeOverlay(QWidget*) override {}
};

TEST(BackStackTest, OpenOnStackReadsTheWindowOfTheMountedRootView) {
  auto router = makeRouter();
  BackStack::openOnStack(*router, u"/chat/7"_s);
  EXPECT_EQ(locations(*router), (QStringList{u"/home"_s, u"/chat/7"_s}));
  RootView root;
  root.resize(1280, 800);
  router->attachOverlayHost(&root);
  BackStack::openOnStack(*router, u"/chat/7"_s);
  EXPECT_EQ(locations(*router), QStringList{u"/home?chat=7"_s});
  root.resize(700, 800);
  BackStack::openOnStack(*router, u"/chat/7"_s);
  EXPECT_EQ(locations(*router), (QStringList{u"/home"_s, u"/chat/7"_s}));
  router->detachOverlayHost(&root);
}

// --- popOrGo ---

QCoro::Task<bool> awaitAnswer(foundation::SharedFuture<bool> answer) { co_return co_await answer; }

class PopOrGoTest : public ::testing::Test {
 protected:
  void run(NearestNavigator nearest) {
    done_ = false;
    task_.emplace(runTracked(std::move(nearest)));
    foundation::drainMicrotasks();
  }
  QCoro::Task<> runTracked(NearestNavigator nearest) {
    co_await BackNavigation::popOrGo(std::move(nearest), QPointer<QWidget>(context_), router_, u"/home"_s);
    done_ = true;
  }

  std::shared_ptr<foundation::Router> router_ = makeRouter();
  QWidget* context_ = new QWidget;
  std::optional<QCoro::Task<>> task_;
  bool done_ = false;

  ~PopOrGoTest() override { delete context_; }
};

TEST_F(PopOrGoTest, PopsWhatCanBePopped) {
  router_->go(u"/settings/privacy"_s);
  BackStack::pushOnTop(*router_, u"/chat/3"_s);
  run(BackNavigation::mainNavigator(router_));
  EXPECT_TRUE(done_);
  EXPECT_EQ(locations(*router_), QStringList{u"/settings/privacy"_s});
}

TEST_F(PopOrGoTest, AVetoedPopDoesNotReplaceTheStack) {
  router_->go(u"/settings/privacy"_s);
  BackStack::pushOnTop(*router_, u"/chat/3"_s);
  router_->setPopVeto(router_->pages().last().key, [] { return true; });
  run(BackNavigation::mainNavigator(router_));
  EXPECT_EQ(locations(*router_), (QStringList{u"/settings/privacy"_s, u"/chat/3"_s}));
}

TEST_F(PopOrGoTest, OnARootPageClosesThePaneDetailOrGoesToTheFallback) {
  router_->go(u"/settings/privacy"_s);
  run(BackNavigation::mainNavigator(router_));
  EXPECT_EQ(locations(*router_), QStringList{u"/home"_s}) << "outside any pane";

  int closes = 0;
  auto pane = [&closes](bool detailOpen) {
    NearestNavigator nav;
    nav.maybePop = []() -> QCoro::Task<bool> { co_return false; };
    nav.closePaneRoot = [&closes, detailOpen] {
      ++closes;
      return detailOpen;
    };
    return nav;
  };
  router_->go(u"/settings/privacy"_s);
  run(pane(true));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(locations(*router_), QStringList{u"/settings/privacy"_s}) << "the open detail was closed instead";
  run(pane(false));
  EXPECT_EQ(locations(*router_), QStringList{u"/home"_s}) << "a pane without a detail leaves the screen";
}

TEST_F(PopOrGoTest, AScreenGoneWhileThePopWasPendingDoesNothingMore) {
  router_->go(u"/settings/privacy"_s);
  foundation::Completer<bool> answer;
  NearestNavigator nav;
  auto future = answer.future();
  nav.maybePop = [future]() -> QCoro::Task<bool> { return awaitAnswer(future); };
  run(std::move(nav));
  EXPECT_FALSE(done_);
  delete context_;
  context_ = nullptr;
  answer.complete(false);
  foundation::drainMicrotasks();
  EXPECT_TRUE(done_);
  EXPECT_EQ(locations(*router_), QStringList{u"/settings/privacy"_s});
}

TEST(RouterDeepLinkNavigatorTest, LinkIntakeOpensDestinationsOnTheAppRouter) {
  auto table = std::make_shared<std::vector<Route>>();
  auto screen = [](const RouteState&) -> QWidget* { return nullptr; };
  for (const auto& p :
       {u"/splash"_s, u"/home"_s, u"/events/:eventId"_s, u"/events/:eventId/sessions/:sessionId"_s}) {
    table->push_back(Route::screen(p, screen));
  }
  foundation::ProviderContainer container(
      {appRouteTableProvider.overrideWithValue(AppRouteTable(table)), routerDeepLinkNavigatorOverride()});
  container.read(authStateControllerProvider.notifier())->setState(AuthState::authenticated(u"1"_s));
  auto router = container.read(appRouterProvider);
  foundation::drainMicrotasks();
  auto links = container.read(deepLinkNavigatorProvider);
  links->openOnStack(u"/events/3/sessions/7"_s);
  EXPECT_EQ(locations(*router),
            (QStringList{u"/home?module=events"_s, u"/events/3"_s, u"/events/3/sessions/7"_s}));
  links->go(u"/events/3"_s);
  links->push(u"/events/3/sessions/8"_s);
  EXPECT_EQ(locations(*router), (QStringList{u"/events/3"_s, u"/events/3/sessions/8"_s}));
}

TEST(BackNavigationTest, PopOrHomeAsksThePaneThatHoldsTheScreen) {
  auto table = std::make_shared<std::vector<Route>>();
  auto screen = [](const RouteState&) -> QWidget* { return nullptr; };
  for (const auto& p : {u"/splash"_s, u"/home"_s, u"/settings/privacy"_s})
    table->push_back(Route::screen(p, screen));
  QWidget inPane;
  QWidget outside;
  bool detailOpen = true;
  NearestNavigatorLookup lookup = [&inPane,
                                   &detailOpen](QWidget* context) -> std::optional<NearestNavigator> {
    if (context != &inPane) return std::nullopt;
    NearestNavigator nav;
    nav.maybePop = []() -> QCoro::Task<bool> { co_return false; };
    nav.closePaneRoot = [&detailOpen] { return std::exchange(detailOpen, false); };
    return nav;
  };
  foundation::ProviderContainer container({appRouteTableProvider.overrideWithValue(AppRouteTable(table)),
                                           nearestNavigatorLookupProvider.overrideWithValue(lookup)});
  container.read(authStateControllerProvider.notifier())->setState(AuthState::authenticated(u"1"_s));
  auto router = container.read(appRouterProvider);
  foundation::drainMicrotasks();
  router->go(u"/settings/privacy"_s);

  foundation::spawn(BackNavigation::popOrHome(container, &inPane), u"[Test]"_s);
  foundation::drainMicrotasks();
  EXPECT_EQ(locations(*router), QStringList{u"/settings/privacy"_s}) << "the pane closed its detail";
  foundation::spawn(BackNavigation::popOrHome(container, &inPane), u"[Test]"_s);
  foundation::drainMicrotasks();
  EXPECT_EQ(locations(*router), QStringList{u"/home"_s});
  BackStack::pushOnTop(*router, u"/settings/privacy"_s);
  foundation::spawn(BackNavigation::popOrGo(container, &outside, u"/splash"_s), u"[Test]"_s);
  foundation::drainMicrotasks();
  EXPECT_EQ(locations(*router), QStringList{u"/home"_s}) << "outside the pane the main router pops";
}

}  // namespace
}  // namespace halvoren
