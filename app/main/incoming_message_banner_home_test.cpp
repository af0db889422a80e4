// The incoming-message banner over the real home screen: the root view, the shell's rail and the chats pane
// with the chats list's top bar, folder chips and search field, at the window sizes a member uses. A banner
// at rest never lies over the search field or the chips, so a click meant for them reaches them.
#include "app/main/root/halvor_app.h"

#include "app/core/auth/current_user.h"
#include "app/core/notifications/chat_activity.h"
#include "app/core/preferences/language_providers.h"
#include "app/core/search/availability/search_scope_availability.h"
#include "app/core/search/sources/search_sources_provider.h"
#include "app/core/ui/banners/incoming_message_banner.h"
#include "app/core/ui/feedback/toast_entry.h"
#include "app/features/chat/presentation/tab/chat_master_detail_pane.h"
#include "app/features/chat/presentation/tab/chats_tab_test_support.h"
#include "app/features/home/application/home_pane_registry.h"
#include "app/features/home/application/home_shell_sources.h"
#include "app/features/home/presentation/home_shell_screen.h"
#include "app/main/root/root_layers.h"

#include "foundation/di/clock_provider.h"

#include <QtTest/QTest>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class IncomingMessageBannerHomeTest : public testing::ChatsTabTestBase {
 protected:
  IncomingMessageBannerHomeTest() {
    registerChatsHomePane(*registry_);
    std::vector<foundation::Route> routes;
    routes.push_back(foundation::Route::screen(u"/home"_s, [this](const foundation::RouteState& state) {
      return new HomeShellScreen(c(), HomeShellIntents::fromRoute(state.location, state.extra),
                                 state.pageKey);
    }));
    routes.push_back(foundation::Route::screen(u"/chat/:chatId"_s,
                                               [](const foundation::RouteState&) { return new QWidget; }));
    router = std::make_shared<foundation::Router>(foundation::Router::Options{
        .routes = std::move(routes), .globalRedirect = {}, .initialLocation = u"/home"_s});
    extraOverrides = {
        foundation::clockProvider.overrideWithValue(
            std::shared_ptr<foundation::Clock>(&clock, [](foundation::Clock*) {})),
        currentUserIdProvider.overrideWithValue(std::optional<qint64>(7)),
        searchScopeFactsProvider.overrideWithValue(SearchScopeFacts{}),
        searchSourcesProvider.overrideWithValue(SearchSourceList{}),
        homePaneRegistryProvider.overrideWithValue(std::shared_ptr<const HomePaneRegistry>(registry_)),
        homeChatsBadgeProvider.overrideWithValue(HomeBadgeCount{2, true}),
        systemLocaleProvider.overrideWithValue(QLocale(QLocale::English, QLocale::UnitedStates)),
        rootLayerFactoriesProvider.overrideWithValue(std::make_shared<const std::vector<RootLayerFactory>>()),
    };
    folders = {builtInAllChatsFolder(),
               ChatFolderDef{.id = u"choirs"_s, .title = u"Choirs"_s, .position = 1, .alwaysChatIds = {1}},
               ChatFolderDef{.id = u"staff"_s, .title = u"Staff"_s, .position = 2, .alwaysChatIds = {2}}};
  }
  ~IncomingMessageBannerHomeTest() override { app_.reset(); }

  void open(QSize size) {
    app_ = std::make_unique<HalvorApp>(c(), &window);
    window.resize(size);
    app_->resize(size);
    app_->show();
    window.show();
    setRows({testing::chatsTabRow(1, u"Choir"_s), testing::chatsTabRow(2, u"Ushers"_s)});
    // The home screen comes in and the member looks at the chats list.
    clock.advance(1s);
    settle();
  }
  // The banner of a message of chat 2 once it has slid in and rests.
  QRect restingBanner() {
    SurfaceChatActivity activity;
    activity.chatId = 2;
    activity.surface = ChatActivitySurface::inAppBanner;
    activity.title = u"Ushers"_s;
    activity.preview = u"Ben: Doors open at six, the side entrance as last week"_s;
    presentIncomingMessage(activity, router);
    clock.advance(400ms);
    settle();
    ToastEntry* entry = ToastEntry::current(app_.get());
    if (!entry || !qobject_cast<IncomingMessageBanner*>(entry->content())) return {};
    return inWindow(entry);
  }
  QRect inWindow(const QWidget* w) const {
    return QRect(window.mapFromGlobal(w->mapToGlobal(QPoint(0, 0))), w->size());
  }

  std::shared_ptr<HomePaneRegistry> registry_ = std::make_shared<HomePaneRegistry>();
  std::unique_ptr<HalvorApp> app_;
};

TEST_F(IncomingMessageBannerHomeTest, ABannerAtRestLeavesTheSearchFieldAndTheFolderChipsUncovered) {
  struct Case {
    const char* what;
    QSize window;
  };
  const std::vector<Case> cases = {
      {"the two-pane window", QSize(1280, 800)},
      {"the narrowest two-pane window", QSize(820, 700)},
      {"a window of one column", QSize(700, 800)},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.what);
    open(tc.window);
    auto* search = window.findChild<QWidget*>(u"chat-row-header-search"_s);
    auto* chips = window.findChild<QWidget*>(u"chats-folders-bar"_s);
    ASSERT_NE(search, nullptr);
    ASSERT_NE(chips, nullptr);
    ASSERT_TRUE(search->isVisible() && chips->isVisible()) << "the chats list is on screen";
    const QRect banner = restingBanner();
    ASSERT_FALSE(banner.isEmpty()) << "a banner shows";
    EXPECT_FALSE(banner.intersects(inWindow(search)))
        << "banner " << banner.x() << ',' << banner.y() << ' ' << banner.width() << 'x' << banner.height()
        << ", the search field " << inWindow(search).x() << ',' << inWindow(search).y() << ' '
        << inWindow(search).width() << 'x' << inWindow(search).height();
    EXPECT_FALSE(banner.intersects(inWindow(chips)));
    EXPECT_TRUE(QRect(QPoint(0, 0), tc.window).contains(banner)) << "wholly inside the window";

    // A click on the search field reaches it while the banner shows.
    QWidget* under = window.childAt(inWindow(search).center());
    EXPECT_TRUE(under && (under == search || search->isAncestorOf(under))) << "the field takes the click";
    app_.reset();
    settle();
  }
}

// A click on the resting banner, where it shows over the home screen, opens its chat in the chats pane beside
// the list (or on its own in a window of one column).
TEST_F(IncomingMessageBannerHomeTest, AClickOnTheBannerOpensItsChat) {
  struct Case {
    const char* what;
    QSize window;
    bool inPane;
  };
  const std::vector<Case> cases = {
      {"the two-pane window", QSize(1280, 800), true},
      {"a window of one column", QSize(700, 800), false},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.what);
    open(tc.window);
    builtScreens.clear();
    const QRect banner = restingBanner();
    ASSERT_FALSE(banner.isEmpty()) << "a banner shows";
    QWidget* under = window.childAt(banner.center());
    ASSERT_NE(under, nullptr);
    const IncomingMessageBanner* shown = nullptr;
    for (QWidget* w = under; w && !shown; w = w->parentWidget())
      shown = qobject_cast<IncomingMessageBanner*>(w);
    ASSERT_NE(shown, nullptr) << "the banner takes the click, not " << under->metaObject()->className();
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&window, banner.center()));
    clock.advance(1s);
    settle();
    if (tc.inPane) {
      ASSERT_FALSE(builtScreens.empty())
          << "the chats pane opened no chat; at " << router->location().toStdString();
      EXPECT_EQ(builtScreens.back().args.chatId, 2);
    } else {
      EXPECT_EQ(router->location(), u"/chat/2"_s);
    }
    app_.reset();
    settle();
  }
}

}  // namespace
}  // namespace halvoren
