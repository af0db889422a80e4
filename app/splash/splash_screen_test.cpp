// ctest-label: realtime (the local database answers from its own thread)
#include "app/splash/splash_screen.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/first_screen_content.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/core/preferences/last_vitrine_store.h"
#include "app/core/session/auth_bootstrap_controller.h"
#include "app/core/session/session_reset.h"
#include "app/core/session/session_test_support.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/splash/halvoren_mark.h"
#include "app/splash/splash_column.h"
#include "app/splash/splash_screens.h"

#include "foundation/async/microtask.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLabel>

#include <cmath>
#include <numbers>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::Route;
using foundation::RouteState;

QCoro::Task<> signOutReset(foundation::ProviderContainer* container) {
  container->read(authStateControllerProvider.notifier())->setState(AuthState::unauthenticated());
  co_return;
}

// The locations the splash can lead to, with stub screens (the router here is headless).
AppRouteTable stubTable() {
  auto routes = std::make_shared<std::vector<Route>>();
  auto stub = [](const RouteState&) -> QWidget* { return new QLabel; };
  for (const auto& p : {u"/splash"_s, u"/market"_s, u"/home"_s, u"/onboarding/path"_s, u"/c/:slug"_s}) {
    routes->push_back(Route::screen(p, stub));
  }
  return routes;
}

class SplashScreenTest : public testing::SessionFixture {
 protected:
  static void SetUpTestSuite() { loadAppFonts(); }
  void SetUp() override { setApplicationTheme(HalvorenTheme::dark()); }
  void TearDown() override {
    splash_.reset();
    clearApplicationTheme();
  }

  void start(AuthState initial) {
    splash_.reset();
    container = makeContainer({
        initialAuthStateProvider.overrideWithValue(initial),
        appRouteTableProvider.overrideWithValue(stubTable()),
        sessionResetProvider.overrideWith([](foundation::Ref& ref) -> SessionReset {
          auto* c = &ref.container();
          return [c] { return signOutReset(c); };
        }),
    });
    router_ = container->read(appRouterProvider);
    splash_ = std::make_unique<SplashScreen>(*container, kSplashDuration);
    splash_->setHapticRequester([this] { ++beats_; });
    splash_->resize(1280, 800);
    splash_->show();
  }
  QString location() const { return router_->location(); }
  // The exit reads the last church from the database, which answers on its own thread.
  bool leavesSplash() {
    return foundation::testing::spinUntil([this] { return location() != u"/splash"_s; }, 10s);
  }
  void setSession(AuthState state) {
    container->read(authStateControllerProvider.notifier())->setState(state);
    foundation::drainMicrotasks();
  }
  void rememberChurch(const QString& slug) {
    auto store = container->read(lastVitrineStoreProvider);
    run([&]() -> QCoro::Task<> { co_await store->save(slug, u"Grace Church"_s); });
  }

  std::shared_ptr<foundation::Router> router_;
  std::unique_ptr<SplashScreen> splash_;
  int beats_ = 0;
};

TEST_F(SplashScreenTest, TheStartRowShowsTheSplashFor4800Ms) {
  AppScreenRegistry registry;
  registerSplashScreens(registry);
  start(AuthState::unauthenticated());
  ASSERT_TRUE(registry.builder(u"/splash"_s));
  std::unique_ptr<QWidget> built((*registry.builder(u"/splash"_s))(*container, RouteState{}));
  auto* screen = dynamic_cast<SplashScreen*>(built.get());
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->duration(), 4800ms);
}

TEST_F(SplashScreenTest, WithoutASessionItWaitsForTheWholeAnimationThenLeavesForTheLandingOrTheLastChurch) {
  struct Case {
    std::optional<QString> slug;
    QString expected;
  };
  for (const Case& c : {Case{std::nullopt, u"/market"_s}, Case{u"grace"_s, u"/c/grace"_s}}) {
    start(AuthState::unauthenticated());
    if (c.slug) rememberChurch(*c.slug);
    EXPECT_EQ(location(), u"/splash"_s) << "the splash is public: a signed-out start stays there";
    clock.advance(4799ms);
    foundation::drainMicrotasks();
    EXPECT_EQ(location(), u"/splash"_s) << "a signed-out user sees the whole animation";
    EXPECT_FALSE(splash_->animationCompleted());
    clock.advance(1ms);
    ASSERT_TRUE(leavesSplash());
    EXPECT_EQ(location(), c.expected);
  }
}

TEST_F(SplashScreenTest, ASessionResolvedEarlyLeavesAtOnceAndTheAnimationEndDoesNotPullItBack) {
  struct Case {
    AuthState resolved;
    QString expected;
  };
  for (const Case& c : {Case{AuthState::authenticated(u"4"_s), u"/home"_s},
                        Case{AuthState::authenticatedNoWorkspace(), u"/onboarding/path"_s}}) {
    start(AuthState::sessionResolving());
    clock.advance(1000ms);
    EXPECT_EQ(location(), u"/splash"_s);
    setSession(c.resolved);
    EXPECT_EQ(location(), c.expected) << "leaves 1 s in, without waiting for the animation";
    clock.advance(5000ms);
    settleDatabase();  // an exit at the animation's end would read the last church first
    EXPECT_EQ(location(), c.expected);
  }
}

TEST_F(SplashScreenTest, ASessionFoundDeadAfterTheAnimationLeavesAsSoonAsItIsKnown) {
  start(AuthState::sessionResolving());
  clock.advance(6000ms);
  foundation::drainMicrotasks();
  EXPECT_TRUE(splash_->animationCompleted());
  EXPECT_EQ(location(), u"/splash"_s) << "resolving holds the splash however long it takes";
  setSession(AuthState::unauthenticated());
  ASSERT_TRUE(leavesSplash());
  EXPECT_EQ(location(), u"/market"_s);
}

TEST_F(SplashScreenTest, AFailedBootstrapOffersRetryWhichHidesWhileResolvingAndADeadSessionThenLands) {
  start(AuthState::sessionResolving());
  EXPECT_FALSE(splash_->isRetryShown());
  container->read(authBootstrapControllerProvider.notifier())->markFailed();
  ASSERT_TRUE(splash_->isRetryShown());
  auto* retry = splash_->findChild<KitTextButton*>(u"splash-retry"_s);
  ASSERT_TRUE(retry);
  EXPECT_EQ(retry->text(), u"Retry"_s);
  auto* overlay = splash_->findChild<QWidget*>(u"splash-retry-overlay"_s);
  EXPECT_EQ(overlay->geometry().bottom() + 1, 800 - SplashScreen::kRetryBottomInset);

  clock.advance(5000ms);
  transport->enqueue(errorReply(401, "AUTH.SESSION_REVOKED"));
  retry->tap();
  EXPECT_FALSE(splash_->isRetryShown()) << "resolving starts at once and hides the overlay";
  ASSERT_TRUE(leavesSplash());
  EXPECT_EQ(location(), u"/market"_s) << "the dead session ends and the finished splash moves on";
}

TEST_F(SplashScreenTest, TheColumnSpansTheWidthCentredByItsHeightWithRoomForItsTexts) {
  start(AuthState::sessionResolving());
  auto* column = splash_->findChild<SplashColumn*>(u"splash-column"_s);
  ASSERT_TRUE(column);
  const int height = column->columnHeight();
  EXPECT_EQ(column->geometry(), QRect(0, (800 - height) / 2, 1280, height));
  const QSize needed = column->sizeHint();
  EXPECT_EQ(needed.height(), height);
  EXPECT_GE(needed.width(), SplashColumn::kMarkSize);
  EXPECT_LE(needed.width(), 1280) << "the texts fit on one line each";
  EXPECT_GT(height, SplashColumn::kMarkSize + 36 + 14);
}

// A signed-in start holds the window for the home and passes the splash on the way: the splash measures its
// column (loading its title's faces) only if it is still there when the window paints again.
TEST_F(SplashScreenTest, WhileTheWindowIsHeldForTheHomeTheColumnWaitsToBeMeasured) {
  container = makeContainer({initialAuthStateProvider.overrideWithValue(AuthState::sessionResolving()),
                             appRouteTableProvider.overrideWithValue(stubTable())});
  std::shared_ptr<FirstScreenContent> firstScreen = container->read(firstScreenContentProvider);
  firstScreen->noteHeld();
  splash_ = std::make_unique<SplashScreen>(*container, kSplashDuration);
  splash_->resize(1280, 800);
  splash_->show();
  auto* column = splash_->findChild<SplashColumn*>(u"splash-column"_s);
  ASSERT_TRUE(column);
  EXPECT_NE(column->width(), 1280) << "not laid out while held";

  firstScreen->noteShown();
  const int height = column->columnHeight();
  EXPECT_EQ(column->geometry(), QRect(0, (800 - height) / 2, 1280, height));
}

TEST_F(SplashScreenTest, EachBeatIsRequestedOnceHoweverManyTicksPassIt) {
  start(AuthState::sessionResolving());
  const auto at = [](double p) { return std::chrono::milliseconds(std::lround(p * 4800)); };
  clock.advance(at(0.1152) - 20ms);
  EXPECT_EQ(beats_, 0);
  clock.advance(40ms);
  EXPECT_EQ(beats_, 1) << "the flash start";
  clock.advance(at(0.144) - at(0.1152));
  EXPECT_EQ(beats_, 2) << "the ring start";
  clock.advance(5000ms);
  EXPECT_EQ(beats_, 3) << "the landed title, and no beat repeats";
}

TEST(HalvorenMarkTest, NothingIsVisibleAtTheStart) {
  const HalvorenMarkFrame f = halvorenMarkFrame(0);
  EXPECT_EQ(f.coreDot.color.alpha(), 0);
  EXPECT_NEAR(f.coreDot.radius, 8.4, 1e-9);
  EXPECT_FALSE(f.outerRing || f.innerRing || f.glowRadius || f.crossHalfLength);
  for (const auto& s : f.satellites) EXPECT_EQ(s.color.alpha(), 0);
}

TEST(HalvorenMarkTest, FromSeventyTwoPercentOnTheMarkStandsStill) {
  for (double p : {0.72, 0.8, 1.0}) {
    const HalvorenMarkFrame f = halvorenMarkFrame(p);
    EXPECT_FALSE(f.outerRing || f.innerRing || f.glowRadius || f.crossHalfLength) << p;
    EXPECT_EQ(f.coreDot.color, QColor::fromRgb(0xE2, 0xA9, 0x4A)) << "an opaque gold core at " << p;
    EXPECT_NEAR(f.coreDot.radius, 84, 1e-9);
    for (std::size_t i = 0; i < f.satellites.size(); ++i) {
      const auto& s = f.satellites[i];
      const auto& target = kSplashSatellites[i];
      EXPECT_EQ(s.color.alpha(), 255) << i;
      EXPECT_NEAR(s.radius, target.radius, 0.01) << i;
      const double angle = std::atan2(s.centre.y() - 512, s.centre.x() - 512);
      const double targetAngle = std::atan2(target.y - 512, target.x - 512);
      EXPECT_LT(std::abs(angle - targetAngle) * 180 / std::numbers::pi, 0.01) << "satellite " << i;
      EXPECT_NEAR(std::hypot(s.centre.x() - 512, s.centre.y() - 512),
                  std::hypot(target.x - 512, target.y - 512), 0.05);
    }
  }
}

TEST(HalvorenMarkTest, TheFlashPeaksWithACreamCoreSwollenByHalf) {
  // The flash peaks at t = 0.23, p = 0.23 × 0.72.
  const HalvorenMarkFrame f = halvorenMarkFrame(0.23 * 0.72);
  EXPECT_NEAR(f.flash, 1, 1e-9);
  EXPECT_EQ(f.coreDot.color.rgb(), QColor::fromRgb(0xFF, 0xF4, 0xD6).rgb());
  EXPECT_NEAR(f.coreDot.radius, 84 * 1.5, 1e-9);
  ASSERT_TRUE(f.glowRadius && f.crossHalfLength);
  EXPECT_NEAR(*f.glowRadius, 464, 1e-9);
  EXPECT_NEAR(*f.crossHalfLength, 480, 1e-9);
}

TEST(SplashColumnTest, TitleAndMottoFadeInOverTheirWindows) {
  struct Case {
    double p;
    double title;
    double motto;
  };
  for (const Case& c : {Case{0.5, 0, 0}, Case{0.7, 0, 0}, Case{0.754, 1 - std::pow(1 - 0.18 / 0.55, 3), 0},
                        Case{0.865, 1, 0.95 * (1 - std::pow(1 - (0.55 - 0.18) / 0.55, 3))},
                        Case{0.919, 1, 0.95}, Case{1.0, 1, 0.95}}) {
    EXPECT_NEAR(SplashColumn::titleReveal(c.p).opacity, c.title, 1e-6) << c.p;
    EXPECT_NEAR(SplashColumn::mottoReveal(c.p).opacity, c.motto, 1e-6) << c.p;
  }
  EXPECT_NEAR(SplashColumn::titleReveal(0.7).offset, 8, 1e-9);
  EXPECT_NEAR(SplashColumn::mottoReveal(0.7).offset, 6, 1e-9);
  EXPECT_NEAR(SplashColumn::titleReveal(1).offset, 0, 1e-9);
}

TEST_F(SplashScreenTest, Screenshots) {
  start(AuthState::sessionResolving());
  for (const auto& [ms, name] :
       {std::pair{900, u"flash"_s}, std::pair{2000, u"satellites"_s}, std::pair{4800, u"end"_s}}) {
    clock.advance(std::chrono::milliseconds(ms) -
                  std::chrono::milliseconds(std::lround(splash_->progress() * 4800)));
    const QImage shot = splash_->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(1280, 800));
    shot.save(QCoreApplication::applicationDirPath() + u"/splash_"_s + name + u".png"_s);
  }
  container->read(authBootstrapControllerProvider.notifier())->markFailed();
  splash_->grab().save(QCoreApplication::applicationDirPath() + u"/splash_retry.png"_s);
}

}  // namespace
}  // namespace halvoren
