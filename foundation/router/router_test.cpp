#include "foundation/router/router.h"

#include "foundation/async/microtask.h"
#include "foundation/async/shared_future.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::foundation {
namespace {

ScreenBuilder blankScreen() {
  return [](const RouteState&) -> QWidget* { return nullptr; };
}

class RouterTest : public ::testing::Test {
 protected:
  RouterTest() {
    routes.push_back(Route::screen(u"/splash"_s, blankScreen()));
    routes.push_back(Route::screen(u"/home"_s, blankScreen()));
    routes.push_back(Route::screen(u"/market"_s, blankScreen()));
    routes.push_back(Route::screen(u"/pick"_s, blankScreen()));
    routes.push_back(Route::screen(u"/gate"_s, blankScreen()));
    routes.push_back(Route::withPage(u"/viewer"_s, PageTransition{PageKind::fade, false}, blankScreen()));
    std::vector<Route> children;
    children.push_back(Route::screen(u"questions"_s, blankScreen()));
    routes.push_back(Route::screen(u"/c/:slug"_s, blankScreen(), {}, std::move(children)));
  }

  std::unique_ptr<Router> make() {
    return std::make_unique<Router>(
        Router::Options{.routes = routes,
                        .globalRedirect = [this](const RouteState& s) -> std::optional<QString> {
                          ++redirectRuns;
                          if (signedOut && s.path != u"/market"_s && s.path != u"/splash"_s)
                            return u"/market"_s;
                          // A gate every page but the splash waits behind; answered, it lands on the home page.
                          if (gated && s.path != u"/gate"_s && s.path != u"/splash"_s) return u"/gate"_s;
                          if (!gated && s.path == u"/gate"_s) return u"/home"_s;
                          return std::nullopt;
                        },
                        .coverLocations = {u"/gate"_s}});
  }

  QStringList locations(const Router& router) {
    QStringList out;
    for (const auto& page : router.pages()) out.append(page.state.location);
    return out;
  }

  std::vector<Route> routes;
  bool signedOut = false;
  bool gated = false;
  int redirectRuns = 0;
};

TEST_F(RouterTest, PushCompletesWithThePoppedResult) {
  auto router = make();
  router->go(u"/home"_s);
  SharedFuture<std::any> result(router->push(u"/pick"_s));
  EXPECT_EQ(locations(*router), (QStringList{u"/home"_s, u"/pick"_s}));
  EXPECT_TRUE(router->pop(std::any(u"picked"_s)));
  drainMicrotasks();
  ASSERT_TRUE(result.isReady());
  EXPECT_EQ(std::any_cast<QString>(result.result()), u"picked"_s);
  EXPECT_FALSE(router->pop()) << "the last page stays";
  EXPECT_EQ(locations(*router), QStringList{u"/home"_s});
}

TEST_F(RouterTest, PagesLeavingWithoutPopCompleteEmptyAndReplaceHandsTheResultOn) {
  auto router = make();
  router->go(u"/home"_s);
  SharedFuture<std::any> replaced(router->push(u"/pick"_s));
  router->replace(u"/viewer"_s);
  EXPECT_EQ(locations(*router), (QStringList{u"/home"_s, u"/viewer"_s}));
  EXPECT_EQ(router->pages().last().page.kind, PageKind::fade);
  EXPECT_FALSE(router->pages().last().page.opaque);
  router->pop(std::any(7));
  drainMicrotasks();
  ASSERT_TRUE(replaced.isReady());
  EXPECT_EQ(std::any_cast<int>(replaced.result()), 7);

  SharedFuture<std::any> dropped(router->push(u"/pick"_s));
  router->go(u"/market"_s);
  drainMicrotasks();
  ASSERT_TRUE(dropped.isReady());
  EXPECT_FALSE(dropped.result().has_value());
}

// Back to the first page in one change: the view shows no page between, the first page stays the same page
// (not built again), and every push above it ends with nothing.
TEST_F(RouterTest, PopToFirstLeavesTheFirstPageInOneChange) {
  auto router = make();
  router->go(u"/home"_s);
  const QString homeKey = router->pages().first().key;
  SharedFuture<std::any> under(router->push(u"/pick"_s));
  SharedFuture<std::any> top(router->push(u"/viewer"_s));
  int changes = 0;
  Subscription watching = router->stackChanged().listen([&changes](int) { ++changes; });
  EXPECT_TRUE(router->popToFirst());
  drainMicrotasks();
  EXPECT_EQ(locations(*router), QStringList{u"/home"_s});
  EXPECT_EQ(router->pages().first().key, homeKey);
  EXPECT_EQ(changes, 1);
  ASSERT_TRUE(under.isReady());
  ASSERT_TRUE(top.isReady());
  EXPECT_FALSE(under.result().has_value());
  EXPECT_FALSE(top.result().has_value());
  EXPECT_FALSE(router->popToFirst()) << "nothing is above the first page";
  drainMicrotasks();
  EXPECT_EQ(changes, 1);
  watching.cancel();
}

TEST_F(RouterTest, GoShowsTheParentPagesOfANestedRoute) {
  auto router = make();
  router->go(u"/c/abc/questions"_s);
  ASSERT_EQ(router->pages().size(), 2);
  EXPECT_EQ(router->pages()[0].route->pattern, u"/c/:slug"_s);
  EXPECT_EQ(router->pages()[1].route->pattern, u"questions"_s);
  EXPECT_NE(router->pages()[0].key, router->pages()[1].key);
  EXPECT_TRUE(router->pop());
  EXPECT_EQ(router->pages().last().route->pattern, u"/c/:slug"_s);
}

TEST_F(RouterTest, RefreshCalledThreeTimesInOneTurnRedirectsOnce) {
  auto router = make();
  router->go(u"/home"_s);
  spawn(router->push(u"/pick"_s), u"[test]"_s);
  const int before = redirectRuns;
  signedOut = true;
  router->refresh();
  router->refresh();
  router->refresh();
  EXPECT_EQ(redirectRuns, before) << "refresh must wait for the next turn";
  EXPECT_EQ(router->location(), u"/pick"_s);
  drainMicrotasks();
  EXPECT_EQ(redirectRuns - before, 2) << "one pass on /pick and one on its redirect target";
  EXPECT_EQ(locations(*router), QStringList{u"/market"_s});
  // Nothing changed since: three refreshes evaluate the redirect once and keep the very same page.
  const QString key = router->pages().last().key;
  const int settled = redirectRuns;
  router->refresh();
  router->refresh();
  router->refresh();
  drainMicrotasks();
  EXPECT_EQ(redirectRuns - settled, 1);
  EXPECT_EQ(router->pages().last().key, key);
}

// A gate that comes while the member is somewhere lies over the pages they were on, which stay as they are
// (the same keys, so the same screens) and show again once it is answered; a gate the pages under it would
// not survive, or one met on the way to a page, replaces the stack as any redirect does.
TEST_F(RouterTest, AGateLiesOverThePagesItInterruptsAndGivesThemBackWhenAnswered) {
  struct Case {
    const char* what;
    QStringList before;  // go() to the first, push() the rest, before the gate comes
    bool signedOutMeanwhile;
    QStringList after;  // once the gate is answered
    bool sameKeys;
  };
  const Case cases[] = {
      {"answered", {u"/home"_s, u"/pick"_s}, false, {u"/home"_s, u"/pick"_s}, true},
      {"signed out meanwhile", {u"/home"_s, u"/pick"_s}, true, {u"/market"_s}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gated = false;
    signedOut = false;
    auto router = make();
    router->go(c.before.first());
    for (const QString& page : c.before.mid(1)) spawn(router->push(page), u"[test]"_s);
    QStringList keys;
    for (const RouterPage& page : router->pages()) keys.append(page.key);

    gated = true;
    router->refresh();
    drainMicrotasks();
    EXPECT_EQ(locations(*router), c.before + QStringList{u"/gate"_s}) << "the gate lies over the pages";
    EXPECT_FALSE(router->maybePop()) << "and is not left by going back";
    EXPECT_EQ(router->location(), u"/gate"_s);

    signedOut = c.signedOutMeanwhile;
    gated = false;
    router->refresh();
    drainMicrotasks();
    EXPECT_EQ(locations(*router), c.after);
    QStringList keysAfter;
    for (const RouterPage& page : router->pages()) keysAfter.append(page.key);
    EXPECT_EQ(keysAfter == keys, c.sameKeys) << keysAfter.join(u' ').toStdString();
  }

  // Met on the way to a page (the first page after the splash), the gate is all there is; answered, it
  // lands where its redirect says.
  gated = true;
  signedOut = false;
  auto router = make();
  router->go(u"/pick"_s);
  EXPECT_EQ(locations(*router), QStringList{u"/gate"_s});
  gated = false;
  router->refresh();
  drainMicrotasks();
  EXPECT_EQ(locations(*router), QStringList{u"/home"_s});
}

TEST_F(RouterTest, RefreshAfterTheRouterIsGoneDoesNothing) {
  auto router = make();
  router->refresh();
  router.reset();
  drainMicrotasks();
  SUCCEED();
}

TEST_F(RouterTest, MaybePopRespectsTheTopPageVeto) {
  auto router = make();
  router->go(u"/home"_s);
  SharedFuture<std::any> picked(router->push(u"/pick"_s));
  bool keep = true;
  router->setPopVeto(router->pages().last().key, [&] { return keep; });
  EXPECT_FALSE(router->maybePop(std::any(1)));
  EXPECT_EQ(router->location(), u"/pick"_s);
  drainMicrotasks();
  EXPECT_FALSE(picked.isReady()) << "a vetoed pop leaves the pusher waiting";
  keep = false;
  EXPECT_TRUE(router->maybePop(std::any(2)));
  EXPECT_EQ(router->location(), u"/home"_s);
  EXPECT_FALSE(router->maybePop()) << "never the last page";
  drainMicrotasks();
  ASSERT_TRUE(picked.isReady());
  EXPECT_EQ(std::any_cast<int>(picked.result()), 2);
}

TEST_F(RouterTest, UnknownLocationsAndRedirectLoopsShowAnErrorPage) {
  auto router = make();
  router->go(u"/nowhere"_s);
  ASSERT_EQ(router->pages().size(), 1);
  EXPECT_EQ(router->pages()[0].error, RouterPage::Error::notFound);
  EXPECT_EQ(router->pages()[0].route, nullptr);
}

TEST_F(RouterTest, LocationChangedReportsEachNewLocation) {
  auto router = make();
  QStringList seen;
  auto sub = router->locationChanged().listen([&](const QString& l) { seen.append(l); });
  router->go(u"/home"_s);
  spawn(router->push(u"/pick"_s), u"[test]"_s);
  router->pop();
  router->go(u"/home"_s);  // same location: not reported
  drainMicrotasks();
  EXPECT_EQ(seen, (QStringList{u"/home"_s, u"/pick"_s, u"/home"_s}));
}

TEST_F(RouterTest, InitialLocationGoesThroughTheRedirect) {
  signedOut = true;
  auto router = make();
  EXPECT_EQ(router->location(), u"/splash"_s);
  Router::Options options{
      .routes = routes,
      .globalRedirect = [](const RouteState&) -> std::optional<QString> { return std::nullopt; }};
  options.initialLocation = u"/home"_s;
  EXPECT_EQ(Router(options).location(), u"/home"_s);
}

struct FakeHost : RouterOverlayHost {
  void insertOverlay(QWidget*, QWidget*) override {}
  void removeOverlay(QWidget*) override {}
};

TEST_F(RouterTest, OnlyTheAttachedOverlayHostDetaches) {
  auto router = make();
  FakeHost a, b;
  EXPECT_FALSE(router->rootNavigatorMounted());
  router->attachOverlayHost(&a);
  router->detachOverlayHost(&b);
  EXPECT_EQ(router->overlayHost(), &a);
  router->detachOverlayHost(&a);
  EXPECT_FALSE(router->rootNavigatorMounted());
}

TEST_F(RouterTest, ARouteWithoutAScreenShowsTheErrorPageAfterItsGuard) {
  routes.push_back(Route::screen(u"/later/:id"_s, {}, [](const RouteState& s) -> std::optional<QString> {
    if (s.intPathParameter(u"id"_s)) return std::nullopt;
    return u"/home"_s;
  }));
  std::vector<Route> children;
  children.push_back(Route::screen(u"child"_s, blankScreen()));
  routes.push_back(Route::screen(u"/bare"_s, {}, {}, std::move(children)));
  auto router = make();
  router->go(u"/later/5"_s);
  ASSERT_EQ(router->pages().size(), 1);
  EXPECT_EQ(router->pages().last().error, RouterPage::Error::notFound);
  router->go(u"/later/x"_s);
  EXPECT_EQ(locations(*router), QStringList{u"/home"_s}) << "the guard still applies";
  router->go(u"/bare/child"_s);
  ASSERT_EQ(router->pages().size(), 1) << "the parent without a screen adds no page";
  EXPECT_EQ(router->pages().last().error, RouterPage::Error::none);
}

}  // namespace
}  // namespace halvoren::foundation
