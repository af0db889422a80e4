#include "app/main/first_screen_paint_hold.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/first_screen_content.h"
#include "app/main/app_shell_wiring.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/microtask.h"
#include "foundation/di/clock_provider.h"
#include "foundation/router/router.h"

#include <gtest/gtest.h>

#include <QtWidgets/QLabel>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

using foundation::Route;

AppRouteTable holdRouteTable() {
  auto routes = std::make_shared<std::vector<Route>>();
  auto screen = [](const foundation::RouteState&) -> QWidget* { return new QLabel; };
  for (const auto& pattern : {u"/splash"_s, u"/market"_s, u"/home"_s, u"/events/:eventId"_s}) {
    routes->push_back(Route::screen(pattern, screen));
  }
  return routes;
}

class FirstScreenPaintHoldTest : public ::testing::Test {
 protected:
  FirstScreenPaintHoldTest() : container_(overrides()) {
    window_.resize(200, 100);
    (void)container_.read(appRouterProvider);
    foundation::drainMicrotasks();
  }

  std::vector<foundation::Override> overrides() {
    std::vector<foundation::Override> o = appShellOverrides();
    o.push_back(appRouteTableProvider.overrideWithValue(holdRouteTable()));
    o.push_back(foundation::clockProvider.overrideWithValue(clock_));
    o.push_back(initialAuthStateProvider.overrideWithValue(AuthState::sessionResolving()));
    return o;
  }
  std::shared_ptr<FirstScreenContent> content() { return container_.read(firstScreenContentProvider); }
  void signIn(const QString& workspace = u"1"_s) {
    container_.read(authStateControllerProvider.notifier())->setState(AuthState::authenticated(workspace));
    foundation::drainMicrotasks();
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  QWidget window_;
  foundation::ProviderContainer container_;
};

// The window keeps its frame while the start passes through the splash and the home, and paints again once
// the first screen has its content, once the start lands elsewhere, or at the latest after the bound.
TEST_F(FirstScreenPaintHoldTest, TheWindowPaintsAgainOnceTheFirstScreenIsThereOrTheStartLandsElsewhere) {
  enum class Release { contentShown, landsElsewhere, bound, holdGoes };
  for (const Release release :
       {Release::contentShown, Release::landsElsewhere, Release::bound, Release::holdGoes}) {
    SCOPED_TRACE(static_cast<int>(release));
    window_.setUpdatesEnabled(true);
    foundation::ProviderContainer container(overrides());
    (void)container.read(appRouterProvider);
    foundation::drainMicrotasks();
    auto hold = std::make_unique<FirstScreenPaintHold>(&window_, container);
    ASSERT_TRUE(hold->holding());
    EXPECT_FALSE(window_.updatesEnabled());
    container.read(authStateControllerProvider.notifier())->setState(AuthState::authenticated(u"1"_s));
    foundation::drainMicrotasks();
    ASSERT_EQ(container.read(appRouterProvider)->location(), u"/home"_s);
    EXPECT_TRUE(hold->holding()) << "the home is on the way to the first screen";

    switch (release) {
      case Release::contentShown:
        container.read(firstScreenContentProvider)->noteShown();
        break;
      case Release::landsElsewhere:
        container.read(appRouterProvider)->go(u"/events/5"_s);
        foundation::drainMicrotasks();
        break;
      case Release::bound:
        clock_->advance(FirstScreenPaintHold::kBound - 1ms);
        EXPECT_TRUE(hold->holding());
        clock_->advance(1ms);
        break;
      case Release::holdGoes:
        hold.reset();
        break;
    }
    EXPECT_TRUE(window_.updatesEnabled());
    if (hold) {
      EXPECT_FALSE(hold->holding());
    }
    EXPECT_TRUE(container.read(firstScreenContentProvider)->shown())
        << "whatever let the paints go, nothing waits for the first screen any more";
    hold.reset();
  }
}

// A first screen that has its content already holds nothing, and a hold that went before the content came
// is not called back.
TEST_F(FirstScreenPaintHoldTest, NothingIsHeldOnceTheContentIsThereAndAGoneHoldIsNotCalledBack) {
  {
    FirstScreenPaintHold hold(&window_, container_);
    EXPECT_TRUE(hold.holding());
  }
  EXPECT_TRUE(window_.updatesEnabled());
  content()->noteShown();
  FirstScreenPaintHold late(&window_, container_);
  EXPECT_FALSE(late.holding());
  EXPECT_TRUE(window_.updatesEnabled());
}

TEST(FirstScreenPaintHoldPathsTest, OnlyTheSplashAndTheHomeAreOnTheWay) {
  const struct {
    QString location;
    bool onTheWay;
  } cases[] = {{u"/splash"_s, true},         {u"/home"_s, true},    {u"/home?module=tasks"_s, true},
               {u"/announcements"_s, false}, {u"/market"_s, false}, {u"/events/5"_s, false},
               {u"/home/chat/1"_s, false}};
  for (const auto& c : cases)
    EXPECT_EQ(FirstScreenPaintHold::onTheWay(c.location), c.onTheWay) << qPrintable(c.location);
}

// A stored session holds the paints whether start-up finds it still being resolved or resolved already (a
// fast keychain): a window set up after the session came through would draw the home before its rows.
TEST(FirstScreenPaintHoldPathsTest, EveryStartWithAStoredSessionIsHeld) {
  using Kind = AuthState::Kind;
  const struct {
    Kind kind;
    bool held;
  } cases[] = {{Kind::Unauthenticated, false},
               {Kind::AuthSessionResolving, true},
               {Kind::Authenticated, true},
               {Kind::AuthenticatedNoWorkspace, true}};
  for (const auto& c : cases) EXPECT_EQ(FirstScreenPaintHold::wantedFor(c.kind), c.held) << int(c.kind);
}

}  // namespace
}  // namespace halvoren
