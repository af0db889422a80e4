// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/onboarding/presentation/onboarding_screens.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/session/session_test_support.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/cards/action_card.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/features/onboarding/application/create_space_links.h"
#include "app/features/onboarding/application/onboarding_logout.h"
#include "app/features/onboarding/presentation/create_space_info_screen.h"
#include "app/features/onboarding/presentation/find_church_placeholder_screen.h"
#include "app/features/onboarding/presentation/invitation_inbox_screen.h"
#include "app/features/onboarding/presentation/onboarding_frame.h"
#include "app/features/onboarding/presentation/path_selection_screen.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"
#include "app/splash/auth_layout/adaptive_auth_layout.h"

#include "foundation/async/completer.h"
#include "foundation/async/microtask.h"
#include "foundation/ports/fake_clipboard.h"
#include "foundation/ports/fake_url_launcher.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLabel>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeReply;
using foundation::Json;
using foundation::Route;
using foundation::RouteState;

struct Invite {
  const char* token;
  qint64 workspaceId;
  const char* name;
  const char* enrollAs;  // null: absent
};

FakeReply invitesReply(const std::vector<Invite>& invites) {
  Json list = Json::array();
  for (const Invite& i : invites) {
    Json item = {{"recipientId", 1},     {"token", i.token},        {"workspaceId", i.workspaceId},
                 {"workspaceSlug", "s"}, {"workspaceName", i.name}, {"expiresAt", "2030-01-01T00:00:00Z"}};
    if (i.enrollAs) item["enrollAs"] = i.enrollAs;
    list.push_back(item);
  }
  return testing::envelopeReply({{"invites", list}});
}

AppRouteTable stubTable() {
  auto routes = std::make_shared<std::vector<Route>>();
  auto stub = [](const RouteState&) -> QWidget* { return new QLabel; };
  for (const auto& p :
       {u"/splash"_s, u"/market"_s, u"/home"_s, u"/onboarding/invitations"_s, u"/onboarding/path"_s,
        u"/onboarding/find-church"_s, u"/onboarding/create-space-info"_s, u"/invite/:token"_s}) {
    routes->push_back(Route::screen(p, stub));
  }
  return routes;
}

class OnboardingTest : public testing::SessionFixture {
 protected:
  static void SetUpTestSuite() { loadAppFonts(); }
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    start({});
  }
  void TearDown() override {
    screen_.reset();
    clearApplicationTheme();
  }

  void start(std::vector<foundation::Override> extra) {
    screen_.reset();
    extra.push_back(initialAuthStateProvider.overrideWithValue(AuthState::authenticatedNoWorkspace()));
    extra.push_back(appRouteTableProvider.overrideWithValue(stubTable()));
    extra.push_back(clipboardProvider.overrideWithValue(std::shared_ptr<foundation::Clipboard>(clipboard_)));
    extra.push_back(deepLinkExternalLinksProvider.overrideWithValue(
        std::make_shared<ExternalLinks>(launcher_, halvorenWebOrigin())));
    container = makeContainer(std::move(extra));
    router_ = container->read(appRouterProvider);
  }
  // A signed-in user, so that the invitations are asked for.
  void signInUser() { signIn({{"sub", "5"}, {"exp", 4102444800}}); }

  template <typename S>
  S* open(S* screen, QSize size = QSize(1280, 800)) {
    screen_.reset(screen);
    screen_->resize(size);
    screen_->show();
    // Only what showing the screen queued: a test looks at the first state before the scripted replies land.
    QCoreApplication::processEvents();
    return screen;
  }
  template <typename W>
  W* find(const QString& key) const {
    return screen_->findChild<W*>(key);
  }
  // The invitations come through the token store, the user id and the fake transport.
  bool settle(const std::function<bool()>& ready) {
    return foundation::testing::spinUntil(
        [&] {
          clock.advance(0ms);
          return ready();
        },
        10s);
  }
  bool settleAfter(std::chrono::milliseconds step, const std::function<bool()>& ready) {
    return foundation::testing::spinUntil(
        [&] {
          clock.advance(step);
          return ready();
        },
        10s);
  }
  static ModalRoute* openDialog(QWidget* screen) {
    for (auto* route : screen->window()->findChildren<ModalRoute*>()) {
      if (!route->isClosed()) return route;
    }
    return nullptr;
  }
  QWidget* build(const QString& pattern, RouteState state = {}) {
    AppScreenRegistry registry;
    registerOnboardingScreens(registry);
    const AppScreenBuilder* builder = registry.builder(pattern);
    return builder ? (*builder)(*container, state) : nullptr;
  }

  std::shared_ptr<foundation::FakeClipboard> clipboard_ = std::make_shared<foundation::FakeClipboard>();
  std::shared_ptr<foundation::FakeUrlLauncher> launcher_ = std::make_shared<foundation::FakeUrlLauncher>();
  std::shared_ptr<foundation::Router> router_;
  std::unique_ptr<QWidget> screen_;
};

TEST_F(OnboardingTest, EveryOnboardingRowHasItsScreen) {
  const QStringList patterns = {u"/onboarding/invitations"_s, u"/onboarding/path"_s,
                                u"/onboarding/find-church"_s, u"/onboarding/create-space-info"_s};
  for (const QString& pattern : patterns) {
    std::unique_ptr<QWidget> screen(build(pattern));
    EXPECT_TRUE(screen) << pattern.toStdString();
  }
}

TEST_F(OnboardingTest, OnlyRegisteredEqualToOneShowsTheWelcome) {
  struct Case {
    std::optional<QString> registered;
    bool welcome;
  };
  for (const Case& c :
       {Case{std::nullopt, false}, Case{u"1"_s, true}, Case{u"true"_s, false}, Case{u"0"_s, false}}) {
    RouteState state;
    if (c.registered) state.queryParameters.insert(u"registered"_s, *c.registered);
    auto* screen = open(dynamic_cast<PathSelectionScreen*>(build(u"/onboarding/path"_s, state)));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->registered(), c.welcome);
    EXPECT_EQ(find<QWidget>(u"onboarding-registered-badge"_s) != nullptr, c.welcome);
    EXPECT_EQ(find<KitLabel>(u"onboarding-path-heading"_s)->text(), u"Where do we start?"_s);
    if (c.welcome) {
      EXPECT_EQ(find<KitLabel>(u"onboarding-registered-title"_s)->text(), u"Account created"_s);
    }
  }
}

TEST_F(OnboardingTest, PathSelectionUsesTheSignInFrameWithLogOutOnWideWindowsAndTheAppBarOnNarrowOnes) {
  auto* screen = open(new PathSelectionScreen(*container, false), QSize(1280, 800));
  EXPECT_TRUE(screen->frame()->showsAuthLayout());
  EXPECT_TRUE(find<AdaptiveAuthLayout>(u"adaptive-auth-layout"_s));
  EXPECT_TRUE(find<AuthTopBarIconButton>(u"onboarding-path-logout"_s));
  EXPECT_FALSE(find<QWidget>(u"auth-layout-back"_s)) << "no back action on the path selection";
  screen_->grab().save(QCoreApplication::applicationDirPath() + u"/onboarding_path_1280x800.png"_s);

  screen_->resize(420, 800);
  foundation::testing::settleUi();
  EXPECT_FALSE(screen->frame()->showsAuthLayout());
  EXPECT_TRUE(find<AuthTopBarIconButton>(u"onboarding-path-logout"_s))
      << "the log-out button moves to the app bar";
  EXPECT_TRUE(find<QWidget>(u"onboarding-path-body"_s)->isVisible()) << "the body moves with the frame";
}

TEST_F(OnboardingTest, TheInvitationsCardCountsPendingInvitationsAndHidesWithoutThem) {
  struct Case {
    std::optional<FakeReply> reply;
    std::optional<QString> subtitle;
  };
  signInUser();
  const std::vector<Invite> three = {{"a", 3, "A", nullptr}, {"b", 4, "B", nullptr}, {"c", 5, "C", nullptr}};
  for (const Case& c :
       {Case{invitesReply(three), u"3 churches have invited you"_s}, Case{invitesReply({}), std::nullopt},
        Case{errorReply(500, "SYSTEM.ERROR"), std::nullopt}}) {
    start({});
    transport->enqueue(*c.reply);
    open(new PathSelectionScreen(*container, false));
    settle([&] { return !transport->requests().isEmpty(); });
    clock.advance(0ms);  // the scripted reply, then what the screen makes of it
    foundation::testing::settleUi();
    auto* card = find<ActionCard>(u"onboarding-path-invitations"_s);
    EXPECT_EQ(card != nullptr, c.subtitle.has_value());
    EXPECT_TRUE(find<ActionCard>(u"onboarding-path-church-link"_s));
    if (card) {
      EXPECT_EQ(static_cast<PathSelectionScreen*>(screen_.get())->invitationCount(), 3);
      card->tap();
      foundation::drainMicrotasks();
      EXPECT_EQ(router_->location(), u"/onboarding/invitations"_s);
    }
  }
}

TEST_F(OnboardingTest, InvitationSubtitlesFollowEachLanguagesPluralRules) {
  struct Case {
    const char* language;
    qint64 count;
    QString text;
  };
  const Case cases[] = {
      {"en", 1, u"1 church has invited you"_s},  {"en", 3, u"3 churches have invited you"_s},
      {"ru", 1, u"Вас пригласила 1 церковь"_s},  {"ru", 3, u"Вас пригласили 3 церкви"_s},
      {"ru", 5, u"Вас пригласили 5 церквей"_s},  {"ru", 11, u"Вас пригласили 11 церквей"_s},
      {"ru", 21, u"Вас пригласила 21 церковь"_s}};
  for (const Case& c : cases) {
    EXPECT_EQ(
        lookupAppLocalizations(QString::fromLatin1(c.language)).onboardingPathInvitationsSubtitle(c.count),
        c.text);
  }
}

TEST_F(OnboardingTest, LogOutAsksFirstAndIsDisabledWhileItRuns) {
  auto logouts = std::make_shared<int>(0);
  auto gate = std::make_shared<foundation::Completer<void>>();
  start({onboardingLogoutProvider.overrideWithValue(OnboardingLogout([logouts, gate]() -> QCoro::Task<> {
    return [](std::shared_ptr<int> n, std::shared_ptr<foundation::Completer<void>> g) -> QCoro::Task<> {
      ++*n;
      co_await g->future();
    }(logouts, gate);
  }))});
  auto* screen = open(new PathSelectionScreen(*container, false));
  auto* logout = find<AuthTopBarIconButton>(u"onboarding-path-logout"_s);
  ASSERT_TRUE(logout && logout->isEnabled());

  logout->tap();
  foundation::testing::settleUi();
  ModalRoute* dialog = openDialog(screen);
  ASSERT_TRUE(dialog);
  dialog->findChild<KitTextButton*>(u"halvoren-dialog-secondary"_s)->tap();
  ASSERT_TRUE(settleAfter(300ms, [&] { return openDialog(screen) == nullptr; }));
  EXPECT_EQ(*logouts, 0) << "cancelling changes nothing";

  logout->tap();
  foundation::testing::settleUi();
  dialog = openDialog(screen);
  ASSERT_TRUE(dialog);
  auto* confirm = dialog->findChild<PrimaryButton*>(u"halvoren-dialog-primary"_s);
  ASSERT_TRUE(confirm);
  EXPECT_EQ(confirm->label(), u"Log out"_s);
  confirm->tap();
  ASSERT_TRUE(settleAfter(300ms, [&] { return *logouts == 1; }));
  EXPECT_TRUE(screen->isLoggingOut());
  EXPECT_FALSE(logout->isEnabled()) << "disabled while the logout runs";
  gate->complete();
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return !screen->isLoggingOut(); }, 5s));
  EXPECT_TRUE(logout->isEnabled());
}

TEST_F(OnboardingTest, AnInboxWithOneInvitationGoesStraightToItsAcceptancePage) {
  signInUser();
  transport->enqueue(invitesReply({{"tok/1?x", 3, "Grace", "MEMBER"}}));
  router_->go(u"/onboarding/invitations"_s);
  auto* inbox = open(new InvitationInboxScreen(*container));
  EXPECT_TRUE(find<QWidget>(u"invitation-inbox-loading"_s));
  ASSERT_TRUE(settle([&] { return inbox->autoRouted(); }));
  EXPECT_TRUE(find<QWidget>(u"invitation-inbox-auto-routing"_s));
  ASSERT_TRUE(settle([&] { return router_->location() != u"/onboarding/invitations"_s; }));
  EXPECT_EQ(router_->location(), u"/invite/tok%2F1%3Fx"_s) << "the token is one encoded path segment";
  EXPECT_EQ(router_->pages().size(), 1) << "the location is replaced, not pushed";
}

TEST_F(OnboardingTest, AnInboxWithTwoInvitationsListsBoth) {
  signInUser();
  transport->enqueue(invitesReply({{"t-guest", 3, "Grace", "GUEST"}, {"t-member", 4, "Hope", nullptr}}));
  router_->go(u"/onboarding/invitations"_s);
  auto* inbox = open(new InvitationInboxScreen(*container), QSize(420, 800));
  ASSERT_TRUE(settle([&] { return find<ActionCard>(u"invitation-inbox-item-4"_s) != nullptr; }));
  EXPECT_FALSE(inbox->autoRouted());
  ASSERT_TRUE(find<ActionCard>(u"invitation-inbox-item-3"_s));
  find<ActionCard>(u"invitation-inbox-item-3"_s)->tap();
  foundation::drainMicrotasks();
  EXPECT_EQ(router_->location(), u"/invite/t-guest"_s);
  screen_->grab().save(QCoreApplication::applicationDirPath() + u"/invitation_inbox_420x800.png"_s);
}

TEST_F(OnboardingTest, AFailedOrEmptyInboxOffersToContinueToThePathSelection) {
  signInUser();
  for (const FakeReply& reply : {errorReply(500, "SYSTEM.ERROR"), invitesReply({})}) {
    start({});
    transport->enqueue(reply);
    router_->go(u"/onboarding/invitations"_s);
    open(new InvitationInboxScreen(*container));
    ASSERT_TRUE(settle([&] { return find<QWidget>(u"invitation-inbox-empty"_s) != nullptr; }));
    auto* next = find<KitTextButton>(u"invitation-inbox-continue"_s);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->text(), u"Continue without joining"_s);
    next->tap();
    EXPECT_EQ(router_->location(), u"/onboarding/path"_s);
  }
}

TEST_F(OnboardingTest, CreateSpaceLinksOpenOrCopyTheFullAddress) {
  auto* screen = open(new CreateSpaceInfoScreen(*container));
  const CreateSpaceLinks links = container->read(createSpaceLinksProvider);
  EXPECT_TRUE(screen->showsHeading()) << "the sign-in frame shows the body's own heading";
  screen_->grab().save(QCoreApplication::applicationDirPath() + u"/create_space_1280x800.png"_s);
  EXPECT_TRUE(find<QWidget>(u"create-space-link-1-open"_s));
  EXPECT_FALSE(find<QWidget>(u"create-space-link-2-open"_s)) << "step 2 has no link row";
  EXPECT_TRUE(find<QWidget>(u"create-space-link-3-open"_s));

  find<TapTarget>(u"create-space-link-1-copy"_s)->tap();
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return clipboard_->text.has_value(); }, 5s));
  EXPECT_EQ(*clipboard_->text, links.website.toString()) << "the full address with its scheme";
  EXPECT_TRUE(clipboard_->text->startsWith(u"https://"_s));
  ASSERT_TRUE(foundation::testing::spinUntil(
      [&] { return !screen->window()->findChildren<AppToast*>().isEmpty(); }, 5s));
  EXPECT_EQ(screen->window()->findChildren<AppToast*>().front()->message(), u"Link copied"_s);

  find<TapTarget>(u"create-space-link-3-open"_s)->tap();
  ASSERT_EQ(launcher_->opened.size(), 1);
  EXPECT_EQ(launcher_->opened.front(), links.signupWizard);
  EXPECT_TRUE(links.signupWizard.toString().endsWith(u"/signup?wizard=1"_s));
  EXPECT_EQ(linkLabel(links.signupWizard), links.signupWizard.toString().mid(8));

  screen_->resize(420, 800);
  foundation::testing::settleUi();
  EXPECT_FALSE(screen->showsHeading()) << "under the app bar the bar carries the title";
}

TEST_F(OnboardingTest, BackPopsToWhereTheInformationWasOpenedOrElseGoesToThePathSelection) {
  router_->go(u"/onboarding/invitations"_s);
  foundation::spawn(router_->push(u"/onboarding/create-space-info"_s), u"[test]"_s);
  auto* screen = open(new CreateSpaceInfoScreen(*container));
  screen->back();
  ASSERT_TRUE(foundation::testing::spinUntil(
      [&] { return router_->location() == u"/onboarding/invitations"_s; }, 5s));
  EXPECT_EQ(router_->location(), u"/onboarding/invitations"_s);

  router_->go(u"/onboarding/find-church"_s);
  auto* placeholder = open(new FindChurchPlaceholderScreen(*container));
  EXPECT_EQ(find<KitLabel>(u"find-church-title"_s)->text(), u"Find a church"_s);
  placeholder->back();
  ASSERT_TRUE(
      foundation::testing::spinUntil([&] { return router_->location() == u"/onboarding/path"_s; }, 5s));
  EXPECT_EQ(router_->location(), u"/onboarding/path"_s) << "nothing to pop: the path selection replaces it";
}

}  // namespace
}  // namespace halvoren
