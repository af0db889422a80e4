#include "app/features/home/presentation/home_shell_screen.h"

#include "app/core/auth/current_user.h"
#include "app/core/errors/module_disabled_exception.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/first_screen_content.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/core/search/controller/search_controller.h"
#include "app/core/search/presentation/home_search_bar.h"
#include "app/core/search/sources/search_sources_provider.h"
#include "app/core/storage/db/local_data_notice.h"
#include "app/core/storage/db/unkept_change_notice.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/features/home/application/home_shell_sources.h"
#include "app/features/home/domain/home_slots.h"
#include "app/features/home/domain/workspace_membership.h"
#include "app/features/home/presentation/home_nav_rail.h"
#include "app/features/home/presentation/home_placeholder_tab.h"
#include "app/features/home/presentation/home_screens.h"
#include "app/features/home/presentation/home_search_scope_facts.h"
#include "app/features/home/presentation/home_shell_nav_rail.h"
#include "app/features/home/presentation/home_shell_search.h"
#include "foundation/async/fake_clock.h"
#include "foundation/async/microtask.h"
#include "foundation/di/clock_provider.h"
#include "foundation/router/router.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QHash>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

// A chats pane that records the inputs the shell gives it.
class RecordingPane : public QWidget, public HomePane {
 public:
  explicit RecordingPane(QList<HomePaneInputs>* log) : log_(log) { setObjectName(u"recording-chats-pane"_s); }
  void applyInputs(const HomePaneInputs& inputs) override { log_->append(inputs); }

 private:
  QList<HomePaneInputs>* log_;
};

// A pane that folds its list away when told to, as the module panes do with their chevrons.
class FoldingPane : public QWidget {
 public:
  explicit FoldingPane(foundation::ProviderContainer&) { setObjectName(u"folding-pane"_s); }
  void setOnCollapsedChanged(std::function<void(bool)> onChanged) { onChanged_ = std::move(onChanged); }
  void fold(bool collapsed) {
    if (onChanged_) onChanged_(collapsed);
  }

 private:
  std::function<void(bool)> onChanged_;
};

class HomeShellScreenTest : public ::testing::Test {
 protected:
  HomeShellScreenTest() {
    loadAppFonts();
    setApplicationTheme(HalvorenTheme::light());
    router_ = std::make_shared<foundation::Router>(foundation::Router::Options{
        .routes = {foundation::Route::screen(u"/home"_s,
                                             [](const foundation::RouteState&) { return nullptr; }),
                   foundation::Route::screen(u"/contacts/detail"_s,
                                             [](const foundation::RouteState&) { return nullptr; }),
                   foundation::Route::screen(u"/settings/security/password"_s,
                                             [](const foundation::RouteState&) { return nullptr; })},
        .initialLocation = u"/home"_s});
    registry_->add(HomePaneKey::chats(),
                   [this](foundation::ProviderContainer&, HomePaneHost& host) -> QWidget* {
                     paneHost_ = &host;
                     return new RecordingPane(&chatsInputs_);
                   });
  }
  ~HomeShellScreenTest() override {
    shell_.reset();
    container_.reset();
    clearApplicationTheme();
  }

  void makeContainer(std::optional<MyWorkspaceMembership> membership = std::nullopt) {
    std::vector<foundation::Override> overrides{
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)),
        currentUserIdProvider.overrideWithValue(std::optional<qint64>(7)),
        appRouterProvider.overrideWithValue(router_),
        searchScopeFactsProvider.overrideWithValue(SearchScopeFacts{}),
        searchSourcesProvider.overrideWithValue(SearchSourceList{}),
        homePaneRegistryProvider.overrideWithValue(std::shared_ptr<const HomePaneRegistry>(registry_)),
        homeChatsBadgeProvider.overrideWithValue(HomeBadgeCount{3, true}),
        homeChatListErrorProvider.overrideWith([this](foundation::Ref&) { return chatListError_; }),
    };
    if (membership) overrides.push_back(myWorkspaceMembershipProvider.overrideWithValue(*membership));
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
  }
  void open(const QString& location = u"/home"_s, QSize size = QSize(1280, 800)) {
    if (!container_) makeContainer();
    if (location != router_->location()) router_->go(location);
    shell_ = std::make_unique<HomeShellScreen>(*container_, HomeShellIntents::fromRoute(location, {}));
    shell_->resize(size);
    shell_->show();
    settle();
  }
  // Runs what is queued and the timers due now, until neither is left.
  void settle() {
    foundation::testing::settleUi();
    while (clock_->nextTimerIn() == foundation::Duration(0)) {
      clock_->advance(0ms);
      foundation::testing::settleUi();
    }
  }
  HomeNavRailDestination* item(const QString& key) const {
    return shell_->navRail()->rail()->destination(key);
  }
  QString placeholderTitle(int slot) const {
    auto* content = shell_->slotContent(slot);
    if (!content) return {};
    auto* tab = qobject_cast<HomePlaceholderTab*>(content);
    if (!tab) tab = content->findChild<HomePlaceholderTab*>();
    return tab ? tab->title() : QString();
  }
  void saveShot(const QString& name) {
    const QString dir = QCoreApplication::applicationDirPath();
    EXPECT_TRUE(shell_->grab().toImage().save(QDir(dir).filePath(name)));
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::Router> router_;
  std::shared_ptr<HomePaneRegistry> registry_ = std::make_shared<HomePaneRegistry>();
  QList<HomePaneInputs> chatsInputs_;
  HomePaneHost* paneHost_ = nullptr;
  std::exception_ptr chatListError_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<HomeShellScreen> shell_;
};

TEST_F(HomeShellScreenTest, AFreshShellShowsTheChatsSlot) {
  open();
  EXPECT_EQ(shell_->layoutState().displayedSlot, 2);
  ASSERT_TRUE(item(u"home-rail-chats"_s));
  EXPECT_TRUE(item(u"home-rail-chats"_s)->item().selected);
  EXPECT_EQ(item(u"home-rail-chats"_s)->item().count, 3);
  EXPECT_EQ(shell_->slotContent(2)->objectName(), u"recording-chats-pane"_s);
  ASSERT_FALSE(chatsInputs_.isEmpty());
  EXPECT_TRUE(chatsInputs_.last().active);
  // Sections without a screen yet show the placeholder.
  EXPECT_EQ(placeholderTitle(0), u"Church"_s);
  EXPECT_EQ(placeholderTitle(3), u"More"_s);
  auto* tab = shell_->slotContent(1)->findChild<HomePlaceholderTab*>();
  if (!tab) tab = qobject_cast<HomePlaceholderTab*>(shell_->slotContent(1));
  ASSERT_TRUE(tab);
  EXPECT_EQ(tab->message(), u"This section is under construction"_s);
}

// A start whose local data was set aside tells it over the home's first frame, once: a second home shell (the
// member comes back to the home later) says nothing more.
TEST_F(HomeShellScreenTest, TheLocalDataSetAsideIsToldOverTheFirstHomeOnce) {
  makeContainer();
  container_->read(localDataNoticeProvider.notifier())->raise({.messages = 2});
  const auto dialogs = [this] {
    int open = 0;
    for (auto* dialog : shell_->window()->findChildren<QWidget*>(u"halvoren-dialog"_s))
      if (dialog->isVisible() &&
          dialog->accessibleDescription().contains(u"2 unsent messages could not be kept."_s))
        ++open;
    return open;
  };
  open();
  clock_->advance(1s);
  settle();
  EXPECT_EQ(dialogs(), 1) << "the home did not tell the member what was lost";
  shell_.reset();
  open();
  clock_->advance(1s);
  settle();
  EXPECT_EQ(dialogs(), 0) << "the notice came a second time";
}

// A change the local database could not write, made anywhere in the client, is told over the home at once with
// its cause, and again for the next one, the same cause included.
TEST_F(HomeShellScreenTest, AChangeTheLocalDataCouldNotKeepIsToldWithItsCauseEachTime) {
  open();
  // The error toasts that show `text` now, as the kit's toast shows them; one that is on its way out (its exit
  // runs on the real clock) still counts, so each raise is one more.
  const auto toasts = [this](const QString& text) {
    clock_->advance(500ms);
    settle();
    int shown = 0;
    for (auto* toast : shell_->window()->findChildren<AppToast*>())
      if (toast->kind() == FeedbackKind::error && toast->message().contains(text)) ++shown;
    return shown;
  };
  struct Case {
    DatabaseProblem problem;
    QString told;
  };
  const QString held = u"Your change wasn’t saved: another program is using Halvoren’s data."_s;
  for (const Case& c :
       {Case{DatabaseProblem::heldByAnother, held}, Case{DatabaseProblem::heldByAnother, held},
        Case{DatabaseProblem::diskFull, u"Your change wasn’t saved: the disk is full."_s},
        Case{DatabaseProblem::folderReadOnly, u"Halvoren can’t write to its data folder."_s},
        Case{DatabaseProblem::unknown, u"Your change wasn’t saved on this computer."_s}}) {
    SCOPED_TRACE(toString(c.problem).toStdString());
    const int before = toasts(c.told);
    container_->read(unkeptChangeNoticeProvider.notifier())->raise(c.problem);
    EXPECT_EQ(toasts(c.told), before + 1) << "the member was not told that the change was not kept";
    clock_->advance(10s);
    settle();
  }
}

// A change the local database could not write while no home was there to say so (at start, under the splash,
// while the home is built again for another language or workspace) is told by the next home once it shows,
// and by no home after that.
TEST_F(HomeShellScreenTest, AChangeNotKeptWhileNoHomeWasThereIsToldOnceTheHomeShows) {
  const QString full = u"Your change wasn’t saved: the disk is full."_s;
  const QString held = u"Your change wasn’t saved: another program is using Halvoren’s data."_s;
  const auto toasts = [this](const QString& text) {
    clock_->advance(500ms);
    settle();
    int shown = 0;
    for (auto* toast : shell_->window()->findChildren<AppToast*>())
      if (toast->kind() == FeedbackKind::error && toast->message().contains(text)) ++shown;
    return shown;
  };
  makeContainer();
  auto notice = container_->read(unkeptChangeNoticeProvider.notifier());
  notice->raise(DatabaseProblem::diskFull);  // before the first home
  open();
  EXPECT_EQ(toasts(full), 1) << "a change not kept before the home was built was never told";

  shell_.reset();  // the home is built again: for a moment there is none
  notice->raise(DatabaseProblem::heldByAnother);
  open();
  EXPECT_EQ(toasts(held), 1) << "a change not kept while the home was rebuilt was never told";
  EXPECT_EQ(toasts(full), 0) << "the change told by the first home was told again";

  shell_.reset();
  open();
  EXPECT_EQ(toasts(held), 0) << "a change already told was told again by the next home";
}

// A screen reader hears the home screen's controls (the rail, the search, the account) by role and name:
// none is a nameless panel.
TEST_F(HomeShellScreenTest, AScreenReaderReadsEveryControlOfTheHomeScreenByRoleAndName) {
  open();
  EXPECT_EQ(testing::badlyReadControls(shell_.get()), QStringList());
  const QList<testing::AccessibleNode> tree = testing::accessibleTree(shell_.get());
  int named = 0;
  for (const testing::AccessibleNode& node : tree) {
    const bool control = node.role == QAccessible::Button || node.role == QAccessible::PageTab;
    named += control && !node.name.isEmpty();
  }
  EXPECT_GE(named, 4) << "the rail's destinations are tabs with their labels";
  EXPECT_TRUE(testing::hasNode(tree, QAccessible::PageTab, u"Chats"_s)) << "the rail's chats tab";
  // Its count is of unread messages; a module's count (its groups, its tasks) is read as the number alone.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(item(u"home-rail-chats"_s))->text(QAccessible::Name),
            u"Chats, 3 unread"_s);
}

TEST_F(HomeShellScreenTest, ChatAndModuleIntentsAreConsumedAndTheLocationReturnsToHome) {
  open(u"/home?chat=5&module=tasks"_s);
  EXPECT_EQ(router_->location(), u"/home"_s);
  EXPECT_EQ(shell_->layoutState().displayedSlot, 3);
  EXPECT_EQ(placeholderTitle(3), u"Tasks"_s);
  EXPECT_TRUE(item(u"home-rail-module-tasks"_s)->item().selected);
  ASSERT_FALSE(chatsInputs_.isEmpty());
  ASSERT_TRUE(chatsInputs_.last().chatToOpen);
  EXPECT_EQ(chatsInputs_.last().chatToOpen->chatId, 5);
  EXPECT_FALSE(chatsInputs_.last().active);

  // The router builds a new shell for the bare location: it carries on with the same module.
  shell_ = std::make_unique<HomeShellScreen>(*container_, HomeShellIntents::fromRoute(u"/home"_s, {}));
  shell_->resize(1280, 800);
  shell_->show();
  settle();
  EXPECT_EQ(shell_->layoutState().displayedSlot, 3);
  EXPECT_EQ(placeholderTitle(3), u"Tasks"_s);
}

TEST_F(HomeShellScreenTest, AnUnopenableModuleIntentStillReturnsToHome) {
  open(u"/home?module=giving"_s);
  EXPECT_EQ(router_->location(), u"/home"_s);
  EXPECT_EQ(shell_->layoutState().displayedSlot, 2);
}

TEST_F(HomeShellScreenTest, DisabledModulesAreHiddenAndComingSoonOnesDimmedWithSoon) {
  MyWorkspaceMembership m;
  m.moduleAccess = {{u"TASKS"_s, u"DISABLED"_s}, {u"SONGS"_s, u"DISABLED"_s}};
  m.moduleStage = {{u"SONGS"_s, u"COMING_SOON"_s}};
  makeContainer(m);
  open();
  EXPECT_FALSE(item(u"home-rail-module-tasks"_s));
  auto* songs = item(u"home-rail-module-worship"_s);
  ASSERT_TRUE(songs);
  EXPECT_TRUE(songs->item().dimmed);
  EXPECT_EQ(songs->item().tag, ModuleTileBadge::comingSoon);
  ASSERT_TRUE(moduleTileTagStyle(songs, ModuleTileBadge::comingSoon));
  EXPECT_EQ(moduleTileTagStyle(songs, ModuleTileBadge::comingSoon)->label, u"Soon"_s);
  songs->tap();
  settle();
  EXPECT_EQ(shell_->layoutState().displayedSlot, 2) << "a coming-soon module does not open";
  EXPECT_TRUE(shell_->window()->findChild<QWidget*>(u"home-module-coming-soon"_s));
}

TEST_F(HomeShellScreenTest, AGuestWithOnlySavedMessagesSeesTheChurchTab) {
  MyWorkspaceMembership m;
  m.membershipStatus = u"GUEST"_s;
  m.moduleAccess = {{u"EVENTS"_s, u"ALL"_s}};
  makeContainer(m);
  open();
  EXPECT_EQ(shell_->layoutState().displayedSlot, 0);
  EXPECT_EQ(shell_->shellState().selectedSlot, 2);
  EXPECT_TRUE(item(u"home-rail-contacts"_s)->item().dimmed);
  EXPECT_FALSE(item(u"home-rail-chats"_s)->isEnabled());
  EXPECT_EQ(shell_->slotContent(2), nullptr) << "a hidden slot is an empty box";
  QStringList modules;
  for (auto* d : shell_->navRail()->findChildren<HomeNavRailDestination*>()) {
    if (!d->isHidden() && d->objectName().startsWith(u"home-rail-module-"_s))
      modules << d->objectName().mid(17);
  }
  EXPECT_EQ(modules, (QStringList{u"settings"_s, u"worship"_s, u"smallGroups"_s, u"forms"_s, u"calendar"_s,
                                  u"events"_s}));
}

TEST_F(HomeShellScreenTest, ReTappingTheSelectedChatsItemKeepsTheSlot) {
  open();
  item(u"home-rail-contacts"_s)->tap();
  settle();
  EXPECT_EQ(shell_->layoutState().displayedSlot, 1);
  item(u"home-rail-contacts"_s)->tap();
  settle();
  EXPECT_EQ(shell_->layoutState().displayedSlot, 1);
}

TEST_F(HomeShellScreenTest, ModuleDisabledErrorsShowOneNoticePerFiveSeconds) {
  open();
  auto notices = [&] { return shell_->shellState().moduleDisabledNotices; };
  const auto fail = [&] {
    chatListError_ =
        std::make_exception_ptr(ModuleDisabledException(u"MESSENGER.MODULE_DISABLED"_s, std::nullopt));
    container_->invalidate(homeChatListErrorProvider);
    settle();
  };
  fail();
  EXPECT_EQ(notices(), 1);
  EXPECT_TRUE(shell_->window()->findChild<QWidget*>(u"home-module-disabled"_s));
  clock_->advance(3s);
  fail();
  EXPECT_EQ(notices(), 1);
  clock_->advance(3s);
  fail();
  EXPECT_EQ(notices(), 2);
}

TEST_F(HomeShellScreenTest, TheRailSearchOpensTheFieldAndCancelClearsEverything) {
  open();
  item(u"home-rail-contacts"_s);  // rail built
  auto* searchButton = shell_->navRail()->findChild<TapTarget*>(u"home-rail-search"_s);
  ASSERT_TRUE(searchButton);
  searchButton->tap();
  settle();
  HomeShellSearch* search = shell_->search();
  ASSERT_TRUE(search->isOpen());
  EXPECT_TRUE(search->chrome()->isVisible());
  EXPECT_EQ(container_->read(searchFieldMountControllerProvider), SearchFieldMount::shell);
  search->text().setText(u"budget"_s);
  settle();
  EXPECT_EQ(container_->read(appSearchControllerProvider).query, u"budget"_s);

  searchButton->tap();  // already open: only refocuses
  settle();
  EXPECT_EQ(search->text().text(), u"budget"_s);

  search->bar()->cancelButton()->tap();
  settle();
  EXPECT_FALSE(search->isOpen());
  EXPECT_FALSE(search->chrome()->isVisible());
  EXPECT_EQ(search->text().text(), QString());
  EXPECT_EQ(container_->read(appSearchControllerProvider).query, QString());
  EXPECT_EQ(container_->read(searchFieldMountControllerProvider), SearchFieldMount::none);
}

// Ctrl+K on the shell opens its own field: Escape in it closes the search, as the app's field does.
TEST_F(HomeShellScreenTest, EscapeInTheShellSearchFieldClosesIt) {
  open();
  shell_->search()->open();
  shell_->search()->text().setText(u"abc"_s);
  settle();
  QWidget* editor = shell_->search()->bar()->input()->editor();
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Escape);
  settle();
  EXPECT_FALSE(shell_->search()->isOpen());
  EXPECT_EQ(shell_->search()->text().text(), QString());
  EXPECT_EQ(container_->read(appSearchControllerProvider).query, QString());
  EXPECT_EQ(container_->read(searchFieldMountControllerProvider), SearchFieldMount::none);
}

TEST_F(HomeShellScreenTest, ClaimingTheFieldElsewhereClosesTheShellSearch) {
  open();
  shell_->search()->open();
  shell_->search()->text().setText(u"abc"_s);
  settle();
  container_->read(searchFieldMountControllerProvider.notifier())->claim(SearchFieldMount::host);
  settle();
  EXPECT_FALSE(shell_->search()->isOpen());
  EXPECT_EQ(shell_->search()->text().text(), QString());
  EXPECT_EQ(container_->read(appSearchControllerProvider).query, QString());
}

TEST_F(HomeShellScreenTest, TheOpenerAnswersFalseUnderAPushedScreenAndAfterTheShellIsGone) {
  open();
  const auto opener = container_->read(shellSearchOpenerProvider);
  ASSERT_TRUE(opener);
  auto pushed = router_->push(u"/contacts/detail"_s);
  settle();
  EXPECT_FALSE(opener());
  EXPECT_FALSE(shell_->search()->isOpen());
  router_->pop();
  settle();
  EXPECT_TRUE(opener());
  EXPECT_TRUE(shell_->search()->isOpen());
  shell_.reset();
  EXPECT_FALSE(opener());
}

TEST_F(HomeShellScreenTest, TheChromeIsNarrowOverAPinnedListAndCentredWhenCollapsed) {
  open();
  shell_->search()->open();
  settle();
  EXPECT_EQ(shell_->search()->chrome()->width(), HomeShellSearch::kPinnedChromeWidth);
  EXPECT_EQ(shell_->search()->chrome()->x(), 0);
  ASSERT_TRUE(paneHost_);
  paneHost_->reportCollapsed(true);
  settle();
  EXPECT_EQ(shell_->search()->chrome()->width(), HomeShellSearch::kCentredChromeWidth);
  EXPECT_GT(shell_->search()->chrome()->x(), 0);
  shell_->resize(500, 800);  // narrow: full width
  settle();
  EXPECT_EQ(shell_->search()->chrome()->width(), shell_->search()->chrome()->parentWidget()->width());
}

// A pane registered as collapsing tells the shell each time its list folds away or comes back.
TEST_F(HomeShellScreenTest, APaneRegisteredAsCollapsingTellsTheShellOfEachFold) {
  addCollapsingPane<FoldingPane>(*registry_, HomePaneKey::chats());
  open();
  auto* pane = shell_->findChild<FoldingPane*>(u"folding-pane"_s);
  ASSERT_TRUE(pane);
  pane->fold(true);
  settle();
  const int chats = static_cast<int>(HomeSlot::chats);
  EXPECT_TRUE(shell_->shellState().isCollapsed(chats)) << "folded";
  pane->fold(false);
  settle();
  EXPECT_FALSE(shell_->shellState().isCollapsed(chats)) << "back";
}

// The rail of the default window and of a shorter one: the modules go on below the window's edge, which a
// fade shows; a module opened from outside is scrolled into view, and the fade moves to the top.
TEST_F(HomeShellScreenTest, TheRailShowsWhereItGoesOnAndBringsTheOpenModuleIntoView) {
  MyWorkspaceMembership m;
  m.permissions = {kMemberReadPermission};
  m.moduleAccess = {{u"EVENTS"_s, u"ALL"_s}};
  const auto visible = [this](const QString& name) {
    auto* widget = shell_->navRail()->findChild<QWidget*>(name);
    return widget && widget->isVisible();
  };
  // Whether the item shows whole in the list.
  const auto inView = [this](const QString& key) {
    HomeNavRail* rail = shell_->navRail()->rail();
    QWidget* viewport = rail->scrollArea()->viewport();
    HomeNavRailDestination* d = item(key);
    return d && viewport->rect().contains(QRect(d->mapTo(viewport, QPoint(0, 0)), d->size()));
  };
  for (const int height : {720, 800}) {
    for (const bool dark : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "1280 x " << height << (dark ? " dark" : " light"));
      setApplicationTheme(dark ? HalvorenTheme::dark() : HalvorenTheme::light());
      makeContainer(m);  // a fresh start: the shell would carry on with the module opened last
      open(u"/home"_s, QSize(1280, height));
      EXPECT_FALSE(inView(u"home-rail-module-tasks"_s));
      EXPECT_TRUE(visible(u"home-rail-fade-bottom"_s));
      EXPECT_FALSE(visible(u"home-rail-fade-top"_s));
      saveShot(QStringLiteral("home_rail_1280x%1_%2.png").arg(height).arg(dark ? u"dark"_s : u"light"_s));

      shell_.reset();
      open(u"/home?module=tasks"_s, QSize(1280, height));
      EXPECT_TRUE(inView(u"home-rail-module-tasks"_s));
      EXPECT_TRUE(visible(u"home-rail-fade-top"_s));
      saveShot(
          QStringLiteral("home_rail_1280x%1_%2_tasks.png").arg(height).arg(dark ? u"dark"_s : u"light"_s));
      shell_.reset();
    }
  }
}

TEST_F(HomeShellScreenTest, ScreenshotsInLightAndDark) {
  MyWorkspaceMembership m;
  m.permissions = {kMemberReadPermission};
  m.moduleAccess = {{u"EVENTS"_s, u"ALL"_s}};
  m.moduleStage = {{u"GROUPS"_s, u"BETA"_s}, {u"SONGS"_s, u"NEW"_s}};
  makeContainer(m);
  open(u"/home?module=calendar"_s);
  saveShot(u"home_shell_light.png"_s);
  setApplicationTheme(HalvorenTheme::dark());
  settle();
  shell_->search()->open();
  settle();
  saveShot(u"home_shell_dark.png"_s);

  // Beside the scope plates the bar shows only its scrim over the page: dark, like the surface, never a
  // light band.
  auto* bar = shell_->findChild<QWidget*>(u"search-scope-bar"_s);
  ASSERT_TRUE(bar && bar->isVisible());
  int platesEnd = 0;
  for (auto* plate : bar->findChildren<TapTarget*>()) {
    if (plate->objectName().startsWith(u"search-scope-"_s)) {
      platesEnd = std::max(platesEnd, plate->mapTo(bar, QPoint(plate->width(), 0)).x());
    }
  }
  const QImage shot = shell_->grab(QRect(bar->mapTo(shell_.get(), QPoint()), bar->size())).toImage();
  const QColor surface = colors(shell_.get()).surface;
  ASSERT_LT(platesEnd + 8, shot.width() - 8);
  for (int x = platesEnd + 8; x < shot.width() - 8; x += 4) {
    const QColor pixel = shot.pixelColor(x, shot.height() / 2);
    EXPECT_LE(std::abs(pixel.lightness() - surface.lightness()), 32)
        << "x " << x << ": " << pixel.name().toStdString() << " against " << surface.name().toStdString();
    if (std::abs(pixel.lightness() - surface.lightness()) > 32) break;
  }
}

}  // namespace
}  // namespace halvoren

namespace halvoren {
namespace {

TEST_F(HomeShellScreenTest, TheHomeRouteBuildsTheShellWithTheLocationsIntents) {
  makeContainer();
  AppScreenRegistry registry;
  registerHomeScreens(registry);
  const AppScreenBuilder* builder = registry.builder(u"/home"_s);
  ASSERT_TRUE(builder);
  router_->go(u"/home?module=forms"_s);
  foundation::RouteState state;
  state.location = u"/home?module=forms"_s;
  state.path = u"/home"_s;
  std::unique_ptr<QWidget> screen((*builder)(*container_, state));
  ASSERT_TRUE(qobject_cast<HomeShellScreen*>(screen.get()));
  EXPECT_EQ(container_->read(homeShellControllerProvider).currentModule->id, ModuleId::forms);
}

TEST(HomeSearchScopeFactsTest, ModuleScopesFollowTheModuleRules) {
  MyWorkspaceMembership m;
  m.moduleAccess = {{u"TASKS"_s, u"DISABLED"_s}, {u"CONTACT"_s, u"DISABLED"_s}};
  foundation::ProviderContainer container({myWorkspaceMembershipProvider.overrideWithValue(m),
                                           searchScopeFactsProvider.overrideWith(homeSearchScopeFacts)});
  auto sub = container.listen(searchScopeFactsProvider, [](auto, auto) {});
  foundation::drainMicrotasks();
  const SearchScopeFacts facts = container.read(searchScopeFactsProvider);
  EXPECT_FALSE(facts.contactsTabAvailable);
  EXPECT_TRUE(facts.chatsTabAvailable);
  EXPECT_FALSE(facts.moduleScopesOn.contains(SearchScope::tasks));
  EXPECT_FALSE(facts.moduleScopesOn.contains(SearchScope::events)) << "events need the server to list them";
  EXPECT_TRUE(facts.moduleScopesOn.contains(SearchScope::songs));
}

}  // namespace
}  // namespace halvoren

namespace halvoren {
namespace {

TEST_F(HomeShellScreenTest, ASwitchedOffContactsSlotGivesWayAndForgetsItsCollapsedFlag) {
  MyWorkspaceMembership m;
  m.moduleAccess = {{u"CONTACT"_s, u"DISABLED"_s}};
  makeContainer(m);
  auto controller = container_->read(homeShellControllerProvider.notifier());
  controller->selectSlot(1);
  controller->setPaneCollapsed(1, true);
  open();
  EXPECT_EQ(shell_->layoutState().displayedSlot, 0);
  EXPECT_EQ(shell_->shellState().selectedSlot, 1);
  EXPECT_FALSE(shell_->shellState().collapsedPanes.contains(1));
  EXPECT_FALSE(item(u"home-rail-contacts"_s)->isEnabled());
}

TEST_F(HomeShellScreenTest, TheSongsPaneOpensOnTheIntentsTabAndKeepsIt) {
  QList<HomePaneInputs> songsInputs;
  int songsPanes = 0;
  registry_->add(HomePaneKey::ofModule(ModuleId::worship),
                 [&](foundation::ProviderContainer&, HomePaneHost&) -> QWidget* {
                   ++songsPanes;
                   return new RecordingPane(&songsInputs);
                 });
  open(u"/home?module=worship&songsTab=sets"_s);
  ASSERT_FALSE(songsInputs.isEmpty());
  EXPECT_EQ(songsInputs.last().songsTab, SongsSectionTab::sets);
  EXPECT_TRUE(songsInputs.last().active);
  const int built = songsPanes;
  shell_->setIntents(HomeShellIntents::fromRoute(u"/home"_s, {}));
  settle();
  EXPECT_EQ(songsPanes, built) << "the bare location keeps the pane";
  EXPECT_EQ(songsInputs.last().songsTab, SongsSectionTab::sets);
  shell_->setIntents(HomeShellIntents::fromRoute(u"/home?module=worship"_s, {}));
  settle();
  EXPECT_EQ(songsPanes, built + 1) << "another tab builds a fresh pane";
  EXPECT_EQ(songsInputs.last().songsTab, SongsSectionTab::catalog);
}

// A master-detail pane keeps its selection across the two-pane width: the shell hands the same pane each width
// (it lays itself out), for every module with a pane and for the chats slot.
TEST_F(HomeShellScreenTest, EveryMasterDetailPaneOutlivesAResizeAcrossTheTwoPaneWidth) {
  const ModuleId modules[] = {ModuleId::worship,  ModuleId::smallGroups, ModuleId::ministries,
                              ModuleId::events,   ModuleId::forms,       ModuleId::idea,
                              ModuleId::calendar, ModuleId::tasks};
  QList<HomePaneInputs> inputs;
  QHash<QString, int> built;
  for (const ModuleId module : modules) {
    registry_->add(HomePaneKey::ofModule(module),
                   [&built, &inputs, module](foundation::ProviderContainer&, HomePaneHost&) -> QWidget* {
                     ++built[moduleIdName(module)];
                     return new RecordingPane(&inputs);
                   });
  }
  for (const ModuleId module : modules) {
    const QString name = moduleIdName(module);
    SCOPED_TRACE(name.toStdString());
    shell_.reset();
    built.clear();
    open(u"/home?module="_s + name);
    ASSERT_EQ(built.value(name), 1);
    QWidget* pane = shell_->slotContent(static_cast<int>(HomeSlot::module));
    QWidget* chats = shell_->slotContent(static_cast<int>(HomeSlot::chats));
    for (const QSize size : {QSize(700, 800), QSize(1280, 800), QSize(700, 800)}) {
      shell_->resize(size);
      settle();
      EXPECT_EQ(built.value(name), 1) << "built again at " << size.width() << " px";
      EXPECT_EQ(shell_->slotContent(static_cast<int>(HomeSlot::module)), pane) << size.width() << " px";
      EXPECT_EQ(shell_->slotContent(static_cast<int>(HomeSlot::chats)), chats) << size.width() << " px";
    }
  }
}

// A change of language builds every pane again: the keyboard goes to the control of the same name in the new
// pane (the language row that switched it), passing over no other control on the way, and to the pane's first
// control when the new pane has none of that name.
TEST_F(HomeShellScreenTest, AChangeOfLanguageKeepsTheKeyboardOnTheControlOfTheSameName) {
  const struct {
    const char* what;
    bool keepsTheName;
    QString lands;
  } cases[] = {
      {"the pane built again has the control", true, u"pane-second"_s},
      {"the pane built again has it no more", false, u"pane-first"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    shell_.reset();
    int builds = 0;
    registry_->add(HomePaneKey::chats(),
                   [&builds, &c](foundation::ProviderContainer&, HomePaneHost&) -> QWidget* {
                     auto* pane = new QWidget;
                     pane->setObjectName(u"pane-build-"_s + QString::number(++builds));
                     int x = 0;
                     for (const QString& name : {u"pane-first"_s, u"pane-second"_s}) {
                       if (builds > 1 && !c.keepsTheName && name == u"pane-second"_s) continue;
                       auto* button = new TapTarget(pane);
                       button->setObjectName(name);
                       button->setAccessibleName(name);
                       button->setOnTap([] {});
                       button->setGeometry(x, 0, 80, 40);
                       x += 90;
                     }
                     return pane;
                   });
    open();
    QApplication::setActiveWindow(shell_.get());
    QWidget* before = shell_->findChild<QWidget*>(u"pane-second"_s);
    ASSERT_NE(before, nullptr);
    before->setFocus(Qt::TabFocusReason);
    QStringList focusedOnTheWay;
    const QMetaObject::Connection heard =
        QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) {
          if (now && now != shell_.get()) focusedOnTheWay << now->objectName();
        });
    shell_->setLocale(QLocale(u"ru"_s));
    settle();
    QObject::disconnect(heard);
    ASSERT_EQ(builds, 2) << "the pane is built again";
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), c.lands);
    EXPECT_NE(focused, before);
    EXPECT_EQ(focusedOnTheWay, QStringList{c.lands})
        << "the keyboard passed " << focusedOnTheWay.join(u", "_s).toStdString();
  }
}

// The slots not shown wait for the shown chats pane's content (or 3 s), and the rail builds one it opens at once.
TEST_F(HomeShellScreenTest, TheSlotsNotShownAreBuiltOnceTheShownPaneHasItsContent) {
  QHash<QString, int> built;
  std::function<void()> release;
  registry_->add(HomePaneKey::chats(),
                 [&release, this](foundation::ProviderContainer&, HomePaneHost& host) -> QWidget* {
                   release = host.holdOtherSlots();
                   return new RecordingPane(&chatsInputs_);
                 });
  struct Counted {
    HomePaneKey key;
    QString name;
  };
  for (const Counted& counted :
       {Counted{HomePaneKey::church(), u"church"_s}, Counted{HomePaneKey::contacts(), u"contacts"_s}}) {
    registry_->add(counted.key,
                   [&built, name = counted.name](foundation::ProviderContainer&, HomePaneHost&) -> QWidget* {
                     ++built[name];
                     return new QWidget;
                   });
  }
  const QHash<QString, int> everyOther{{u"church"_s, 1}, {u"contacts"_s, 1}};
  enum class Then { paneShowsItsContent, nothingComes, railOpensContacts };
  for (const Then then : {Then::paneShowsItsContent, Then::nothingComes, Then::railOpensContacts}) {
    SCOPED_TRACE(static_cast<int>(then));
    shell_.reset();
    container_.reset();
    built.clear();
    release = nullptr;
    open();
    ASSERT_TRUE(release) << "the chats pane shown first holds the others back";
    EXPECT_TRUE(built.isEmpty());
    EXPECT_FALSE(container_->read(firstScreenContentProvider)->shown());
    EXPECT_EQ(shell_->slotContent(3), nullptr);
    switch (then) {
      case Then::paneShowsItsContent:
        release();
        settle();
        break;
      case Then::nothingComes:
        clock_->advance(2900ms);
        settle();
        EXPECT_TRUE(built.isEmpty());
        clock_->advance(100ms);
        settle();
        break;
      case Then::railOpensContacts:
        shell_->onTabSelected(1);
        settle();
        EXPECT_EQ(built, (QHash<QString, int>{{u"contacts"_s, 1}}));
        release();
        settle();
        break;
    }
    EXPECT_EQ(built, everyOther) << "each built once";
    EXPECT_TRUE(container_->read(firstScreenContentProvider)->shown())
        << "the window paints the first screen";
    EXPECT_EQ(placeholderTitle(3), u"More"_s);
  }
}

}  // namespace
}  // namespace halvoren
