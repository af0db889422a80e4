// ctest-label: realtime (the local database answers from its own thread)
#include "app/market/market_screen.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/deep_link_navigator.h"
#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/deeplink/pending_church_join.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/core/platform/secure/credential_store_notice.h"
#include "app/core/session/session_end_notice.h"
#include "app/core/session/session_test_support.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/label_contrast_testing.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/features/onboarding/application/church_link_sheet.h"
#include "app/market/market_screens.h"
#include "app/market/secondary_door_button.h"

#include "foundation/async/microtask.h"
#include "foundation/async/spawn.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::Route;
using foundation::RouteState;

AppRouteTable stubTable() {
  auto routes = std::make_shared<std::vector<Route>>();
  auto stub = [](const RouteState&) -> QWidget* { return new QLabel; };
  for (const auto& p : {u"/splash"_s, u"/market"_s, u"/home"_s, u"/auth/phone"_s,
                        u"/onboarding/create-space-info"_s, u"/c/:slug"_s}) {
    routes->push_back(Route::screen(p, stub));
  }
  return routes;
}

// The return after sign-in goes through the deep-link navigator, which start-up binds to the router.
class RouterNavigator final : public DeepLinkNavigator {
 public:
  explicit RouterNavigator(std::shared_ptr<foundation::Router> router) : router_(std::move(router)) {}
  void go(const QString& location) override { router_->go(location); }
  void push(const QString& location) override { foundation::spawn(router_->push(location), u"[test]"_s); }
  void openOnStack(const QString& location) override { router_->go(location); }

 private:
  std::shared_ptr<foundation::Router> router_;
};

QCoro::Task<std::optional<QString>> answerSheet(std::optional<QString> answer) { co_return answer; }

class MarketScreenTest : public testing::SessionFixture {
 protected:
  static void SetUpTestSuite() { loadAppFonts(); }
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    start({});
  }
  void TearDown() override {
    screen_.reset();
    // Pages the screen pushed leave the stack, so that their pushers finish before the test does.
    router_->go(u"/market"_s);
    foundation::drainMicrotasks();
    // The landing reads the last church on the database's worker: that read ends before the database does.
    testing::settleDatabase(*container->read(appDatabaseProvider));
    clearApplicationTheme();
  }

  void start(std::vector<foundation::Override> extra) {
    screen_.reset();
    extra.push_back(appRouteTableProvider.overrideWithValue(stubTable()));
    extra.push_back(deepLinkNavigatorProvider.overrideWith(
        [](foundation::Ref& ref) -> std::shared_ptr<DeepLinkNavigator> {
          return std::make_shared<RouterNavigator>(ref.watch(appRouterProvider));
        }));
    container = makeContainer(std::move(extra));
    router_ = container->read(appRouterProvider);
    router_->go(u"/market"_s);
  }
  void open(QSize size = QSize(1280, 800)) {
    screen_ = std::make_unique<MarketScreen>(*container);
    screen_->resize(size);
    screen_->show();
    foundation::testing::settleUi();
  }
  // The last church is read from the database on its own thread.
  bool lastChurchLoaded() {
    return foundation::testing::spinUntil([this] { return screen_->lastChurch().has_value(); }, 10s);
  }
  void storeKv(const QString& key, const QString& value) {
    auto kv = container->read(kvDaoProvider);
    run([&]() -> QCoro::Task<> { co_await kv->setString(key, value); });
  }
  template <typename W>
  W* find(const QString& key) const {
    return screen_->findChild<W*>(key);
  }
  QList<AppToast*> toasts() const { return screen_->findChildren<AppToast*>(u"session-end-notice"_s); }

  std::shared_ptr<foundation::Router> router_;
  std::unique_ptr<MarketScreen> screen_;
};

TEST_F(MarketScreenTest, TheLandingRowBuildsTheLanding) {
  AppScreenRegistry registry;
  registerMarketScreens(registry);
  ASSERT_TRUE(registry.builder(u"/market"_s));
  std::unique_ptr<QWidget> built((*registry.builder(u"/market"_s))(*container, RouteState{}));
  EXPECT_TRUE(dynamic_cast<MarketScreen*>(built.get()));
}

TEST_F(MarketScreenTest, TheSessionEndReasonIsToldOnceAfterTheFirstFrame) {
  struct Case {
    SessionEndReason reason;
    QString message;
  };
  for (const Case& c :
       {Case{SessionEndReason::security,
             u"You were signed out for security reasons. Please sign in again."_s},
        Case{SessionEndReason::expired, u"Your session has expired. Please sign in again."_s}}) {
    container->read(sessionEndNoticeProvider.notifier())->setState(c.reason);
    open();
    EXPECT_TRUE(toasts().isEmpty()) << "not before the first frame";
    clock.advance(0ms);
    ASSERT_EQ(toasts().size(), 1);
    EXPECT_EQ(toasts().front()->message(), c.message);
    EXPECT_FALSE(container->read(sessionEndNoticeProvider).has_value()) << "taking the reason clears it";

    open();
    clock.advance(0ms);
    EXPECT_TRUE(toasts().isEmpty()) << "coming back to the landing tells nothing again";
  }
}

TEST_F(MarketScreenTest, ASignInThatWillNotBeRememberedIsToldOnceAfterAnySessionEndReason) {
  const auto notices = [this] {
    return screen_->findChildren<AppToast*>(u"sign-in-not-remembered-notice"_s);
  };
  container->read(credentialStoreNoticeProvider.notifier())->raise();
  container->read(sessionEndNoticeProvider.notifier())->setState(SessionEndReason::expired);
  open();
  clock.advance(0ms);
  EXPECT_EQ(toasts().size(), 1) << "the session-end reason goes first";
  EXPECT_TRUE(notices().isEmpty());

  open();
  clock.advance(0ms);
  ASSERT_EQ(notices().size(), 1);
  EXPECT_TRUE(notices().front()->message().contains(u"will not be remembered"_s));

  container->read(credentialStoreNoticeProvider.notifier())->raise();  // a second fallback in the same run
  open();
  clock.advance(0ms);
  EXPECT_TRUE(notices().isEmpty()) << "told once per run";
}

TEST_F(MarketScreenTest, WithoutALastChurchThereIsNoReturnAndSignInClearsAPendingJoin) {
  container->read(pendingChurchJoinProvider.notifier())
      ->setState(PendingChurchJoinRequest{std::nullopt, u"Old"_s, u"old"_s});
  open();
  settleDatabase();  // the last church is looked for, and not found
  EXPECT_TRUE(find<SecondaryDoorButton>(u"welcome-return-church"_s)->isHidden());
  EXPECT_EQ(find<PrimaryButton>(u"welcome-sign-in"_s)->label(), u"Sign in"_s);
  find<PrimaryButton>(u"welcome-sign-in"_s)->tap();
  foundation::drainMicrotasks();
  EXPECT_FALSE(container->read(pendingChurchJoinProvider).has_value());
  EXPECT_FALSE(container->read(pendingAuthReturnProvider).has_value());
  EXPECT_EQ(router_->location(), u"/auth/phone"_s);
}

TEST_F(MarketScreenTest, ASlugWithoutANameReadsReturnToTheSlugAndOpensItsPage) {
  storeKv(u"vitrine.last_slug"_s, u"grace"_s);
  open();
  ASSERT_TRUE(lastChurchLoaded());
  auto* back = find<SecondaryDoorButton>(u"welcome-return-church"_s);
  EXPECT_FALSE(back->isHidden());
  EXPECT_EQ(back->label(), u"Return to \u2068grace\u2069"_s);
  back->tap();
  foundation::drainMicrotasks();
  EXPECT_EQ(router_->location(), u"/c/grace"_s);
  EXPECT_EQ(router_->pages().size(), 2) << "pushed over the landing";
}

TEST_F(MarketScreenTest, SigningInWithALastChurchLandsOnItsPageOnceSignedIn) {
  storeKv(u"vitrine.last_slug"_s, u"grace"_s);
  storeKv(u"vitrine.last_name"_s, u"Grace Church"_s);
  open();
  ASSERT_TRUE(lastChurchLoaded());
  EXPECT_EQ(find<SecondaryDoorButton>(u"welcome-return-church"_s)->label(),
            u"Return to \u2068Grace Church\u2069"_s);
  find<PrimaryButton>(u"welcome-sign-in"_s)->tap();
  foundation::drainMicrotasks();
  EXPECT_EQ(router_->location(), u"/auth/phone"_s);
  EXPECT_EQ(container->read(pendingChurchJoinProvider),
            std::optional(PendingChurchJoinRequest{std::nullopt, u"Grace Church"_s, u"grace"_s}));

  container->read(authStateControllerProvider.notifier())->setState(AuthState::authenticated(u"7"_s));
  foundation::drainMicrotasks();
  clock.advance(0ms);
  foundation::drainMicrotasks();
  EXPECT_EQ(router_->location(), u"/c/grace"_s) << "the pending return opens the church after sign-in";
}

TEST_F(MarketScreenTest, CreateSpaceForgetsThePendingJoinAndOpensTheInformation) {
  container->read(pendingChurchJoinProvider.notifier())
      ->setState(PendingChurchJoinRequest{std::nullopt, u"Old"_s, u"old"_s});
  open();
  auto* create = find<KitTextButton>(u"welcome-create-space"_s);
  EXPECT_EQ(create->text(), u"Are you a pastor? Create a space for your church"_s);
  create->tap();
  foundation::drainMicrotasks();
  EXPECT_FALSE(container->read(pendingChurchJoinProvider).has_value());
  EXPECT_EQ(router_->location(), u"/onboarding/create-space-info"_s);
}

TEST_F(MarketScreenTest, TheChurchLinkNeedsTheSheetAndOpensWhatItAnswers) {
  open();
  EXPECT_FALSE(find<SecondaryDoorButton>(u"welcome-church-link"_s)->isEnabled()) << "no sheet, no action";

  for (const std::optional<QString>& answer : {std::optional<QString>(), std::optional(u"/c/hope"_s)}) {
    start({churchLinkSheetProvider.overrideWithValue(
        ChurchLinkSheetOpener([answer](QWidget*) { return answerSheet(answer); }))});
    open();
    auto* link = find<SecondaryDoorButton>(u"welcome-church-link"_s);
    ASSERT_TRUE(link->isEnabled());
    link->tap();
    foundation::drainMicrotasks();
    EXPECT_EQ(router_->location(), answer.value_or(u"/market"_s)) << "a dismissed sheet changes nothing";
  }
}

TEST_F(MarketScreenTest, TheDisabledChurchLinkStaysReadableInBothThemesAndLayouts) {
  const std::pair<HalvorenTheme, const char*> themes[] = {{HalvorenTheme::light(), "light"},
                                                          {HalvorenTheme::dark(), "dark"}};
  for (const auto& [theme, themeName] : themes) {
    setApplicationTheme(theme);
    for (const QSize size : {QSize(390, 800), QSize(1280, 800)}) {
      SCOPED_TRACE(std::string(themeName) + " " + std::to_string(size.width()));
      open(size);
      auto* link = find<SecondaryDoorButton>(u"welcome-church-link"_s);
      ASSERT_FALSE(link->isEnabled());
      const QImage shot = screen_->grab(QRect(link->mapTo(screen_.get(), QPoint()), link->size())).toImage();
      const int w = shot.width();
      // The pill half way down its 50 px, left of the centred icon and label.
      EXPECT_GE(halvoren::testing::labelContrast(shot, {30, 25}, QRect(w / 2 - 90, 8, 180, 34)),
                kDisabledLabelMinContrast);
    }
  }
}

TEST_F(MarketScreenTest, TheNightLookNeedsTheTabletLayout) {
  open(QSize(1280, 800));
  EXPECT_TRUE(screen_->usesTabletLook());
  const QImage night = screen_->grab().toImage();
  night.save(QCoreApplication::applicationDirPath() + u"/market_1280x800.png"_s);
  EXPECT_LT(QColor(night.pixel(5, 795)).lightness(), 40) << "the night backdrop";

  screen_->resize(420, 800);
  foundation::testing::settleUi();
  EXPECT_FALSE(screen_->usesTabletLook()) << "a shorter side below 600 gives the plain look";
  const QImage plain = screen_->grab().toImage();
  plain.save(QCoreApplication::applicationDirPath() + u"/market_420x800.png"_s);
  EXPECT_EQ(QColor(plain.pixel(5, 795)), colors(screen_.get()).background);
}

// The ring the keyboard shows follows the pill: it does not square off the pill's round ends, where the
// page behind shows through.
TEST(SecondaryDoorButtonTest, TheKeyboardRingFollowsThePillsRoundEnds) {
  setApplicationTheme(HalvorenTheme::light());
  QWidget window;
  window.resize(320, 120);
  auto* before = new KitTextButton(&window);
  before->setText(u"Sign in"_s);
  before->setGeometry(0, 0, 120, 44);
  before->setOnTap([] {});
  auto* door = new SecondaryDoorButton(U'\u2192', u"Enter a church link"_s, &window);
  door->setGeometry(0, 56, 280, SecondaryDoorButton::kHeight);
  door->setOnTap([] {});
  window.show();
  QApplication::setActiveWindow(&window);
  before->setFocus(Qt::TabFocusReason);
  const QImage plain = door->grab().toImage();
  QTest::keyClick(before, Qt::Key_Tab);
  ASSERT_TRUE(door->hasFocus());
  const QImage ringed = door->grab().toImage();
  EXPECT_NE(ringed, plain) << "the ring shows";
  const int right = door->width() - 1 - 3;
  const int bottom = door->height() - 1 - 4;
  for (const QPoint corner : {QPoint(3, 3), QPoint(right, 3), QPoint(3, bottom), QPoint(right, bottom)}) {
    EXPECT_EQ(ringed.pixelColor(corner), plain.pixelColor(corner))
        << "the ring squares the pill's corner at " << corner.x() << "," << corner.y();
  }
  clearApplicationTheme();
}

}  // namespace
}  // namespace halvoren
