#include "app/main/app_shortcuts.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/global_redirect_inputs.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/screen_find.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/features/events/application/key_event/active_key_event.h"

#include "foundation/async/fake_clock.h"
#include "foundation/router/router.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <vector>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

// Blank pages; "/home" leads to the key event's page while `keyEventPage` says so, as the app's redirect does
// for a running key event the member has not gone home from.
std::shared_ptr<foundation::Router> blankRouter(std::function<std::optional<QString>()> keyEventPage) {
  std::vector<foundation::Route> routes;
  for (const QString& pattern : {u"/home"_s, u"/groups/:groupId"_s, u"/events/:eventId"_s}) {
    routes.push_back(
        foundation::Route::screen(pattern, [](const foundation::RouteState&) { return new QWidget; }));
  }
  auto redirect = [keyEventPage](const foundation::RouteState& state) -> std::optional<QString> {
    return state.path == u"/home"_s ? keyEventPage() : std::nullopt;
  };
  return std::make_shared<foundation::Router>(foundation::Router::Options{routes, redirect, u"/home"_s});
}

// A window whose root view shows a list and its detail side by side, each a screen with its own refresh (F5
// inside it) and search, and a field of the root view outside both (the rail's place); an app router over
// blank pages.
class AppShortcutsTest : public ::testing::Test {
 protected:
  AppShortcutsTest() {
    setApplicationTheme(HalvorenTheme::light());
    window_ = new QWidget;
    window_->resize(900, 600);
    setWidgetClock(window_, &clock_);
    root_ = new QWidget(window_);
    root_->setGeometry(0, 0, 900, 600);
    list_ = screen(0, &listRefreshes_, &listFinds_);
    detail_ = screen(500, &detailRefreshes_, &detailFinds_);
    field_ = new QLineEdit(root_);
    field_->setGeometry(0, 560, 80, 30);
    installStandardShortcuts(container_, root_);
    window_->show();
    QApplication::setActiveWindow(window_);
  }
  ~AppShortcutsTest() override {
    delete window_;
    foundation::testing::settleUi();
    clearApplicationTheme();
  }

  QWidget* screen(int x, int* refreshes, int* finds) {
    auto* page = new QWidget(root_);
    page->setGeometry(x, 0, 400, 550);
    auto* pull = new PullToRefresh(page);
    pull->setGeometry(page->rect());
    pull->setShortcutScope(page);
    pull->setOnRefresh(PullToRefresh::atOnce([refreshes] { ++*refreshes; }));
    auto* inside = new QLineEdit(page);
    inside->setObjectName(QStringLiteral("inside"));
    inside->setGeometry(10, 10, 100, 30);
    setScreenFind(page, [finds] { ++*finds; });
    return page;
  }
  QWidget* inside(QWidget* page) { return page->findChild<QWidget*>(QStringLiteral("inside")); }

  ModalRoute* openSheet() {
    auto* sheet =
        new ModalRoute(new QWidget, [](QWidget* c, QSize area) { c->setGeometry(QRect(QPoint(), area)); });
    sheet->open(AppOverlay::of(root_));
    return sheet;
  }

  foundation::FakeClock clock_;
  std::optional<qint64> keyEvent_;
  std::shared_ptr<foundation::Router> router_ = blankRouter([this]() -> std::optional<QString> {
    if (!keyEvent_ || container_.read(keyEventWentHomeProvider).contains(*keyEvent_)) return std::nullopt;
    return AppRoutes::eventPagePath(*keyEvent_);
  });
  foundation::ProviderContainer container_{std::vector<foundation::Override>{
      appRouterProvider.overrideWithValue(router_),
      activeKeyEventIdProvider.overrideWith([this](foundation::Ref&) { return keyEvent_; })}};
  QWidget* window_;
  QWidget* root_;
  QWidget* list_;
  QWidget* detail_;
  QLineEdit* field_;
  int listRefreshes_ = 0;
  int detailRefreshes_ = 0;
  int listFinds_ = 0;
  int detailFinds_ = 0;
};

// F5 and Ctrl+F go to the screen that holds the focus; from anywhere else (the rail, no focus) to the screen in
// front: the detail beside the list.
TEST_F(AppShortcutsTest, F5AndCtrlFReachTheScreenInFrontWhereverTheFocusIs) {
  struct Case {
    const char* from;
    QWidget* focus;
    int list;
    int detail;
  };
  const Case cases[] = {
      {"a field of the list", inside(list_), 1, 0},
      {"a field of the detail", inside(detail_), 0, 1},
      {"a field outside both screens", field_, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    listRefreshes_ = detailRefreshes_ = listFinds_ = detailFinds_ = 0;
    c.focus->setFocus();
    QTest::keyClick(c.focus, Qt::Key_F5);
    foundation::testing::settleUi();
    EXPECT_EQ(listRefreshes_, c.list);
    EXPECT_EQ(detailRefreshes_, c.detail);
    QTest::keyClick(c.focus, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(listFinds_, c.list);
    EXPECT_EQ(detailFinds_, c.detail);
  }
}

// Ctrl+W closes the sheet on top (the newest of two), and Ctrl+Q closes the window.
TEST_F(AppShortcutsTest, CtrlWClosesTheTopSheetAndCtrlQTheWindow) {
  auto* first =
      new ModalRoute(new QWidget, [](QWidget* c, QSize area) { c->setGeometry(QRect(QPoint(), area)); });
  first->open(AppOverlay::of(root_));
  auto* second =
      new ModalRoute(new QWidget, [](QWidget* c, QSize area) { c->setGeometry(QRect(QPoint(), area)); });
  second->open(AppOverlay::of(root_));
  const auto firstResult = first->result();
  const auto secondResult = second->result();
  field_->setFocus();
  QTest::keyClick(field_, Qt::Key_W, Qt::ControlModifier);
  foundation::testing::settleUi();
  EXPECT_TRUE(secondResult.isReady()) << "the top sheet closed";
  EXPECT_FALSE(firstResult.isReady()) << "the one under it stays";
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : root_, Qt::Key_W,
                  Qt::ControlModifier);
  foundation::testing::settleUi();
  EXPECT_TRUE(firstResult.isReady());

  QPointer<QWidget> window = window_;
  window_->setAttribute(Qt::WA_DeleteOnClose);
  field_->setFocus();
  QTest::keyClick(field_, Qt::Key_Q, Qt::ControlModifier);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull()) << "the window closed";
  window_ = nullptr;
}

// Ctrl+W with no sheet open steps back as a screen's back button does: the page on top goes, and with nothing
// left to pop the home screen comes. Ctrl+, opens the settings, closing a sheet in the way. Signed out (the
// sign-in screens own their way back), neither moves the router.
TEST_F(AppShortcutsTest, CtrlWStepsBackAndCtrlCommaOpensTheSettingsWhenSignedIn) {
  enum class Start { pagePushedOverHome, onePage, onePageUnderASheet };
  struct Case {
    const char* what;
    bool signedIn;
    Start start;
    Qt::Key key;
    QString location;  // after the keys
    int pages;
  };
  const QString settings = AppRoutes::homeWithModule(u"settings"_s);
  const Case cases[] = {
      {"Ctrl+W over a pushed page", true, Start::pagePushedOverHome, Qt::Key_W, u"/home"_s, 1},
      {"Ctrl+W on the only page", true, Start::onePage, Qt::Key_W, u"/home"_s, 1},
      {"Ctrl+, under a sheet", true, Start::onePageUnderASheet, Qt::Key_Comma, settings, 1},
      {"Ctrl+, on a page", true, Start::onePage, Qt::Key_Comma, settings, 1},
      // The home screen below opens its settings in place (the shell's own section) and the page over it goes.
      {"Ctrl+, over a pushed page", true, Start::pagePushedOverHome, Qt::Key_Comma, u"/home"_s, 1},
      {"Ctrl+W signed out", false, Start::pagePushedOverHome, Qt::Key_W, u"/groups/5"_s, 2},
      {"Ctrl+, signed out", false, Start::onePage, Qt::Key_Comma, u"/groups/5"_s, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    container_.read(authStateControllerProvider.notifier())
        ->setState(c.signedIn ? AuthState::authenticated(u"7"_s) : AuthState::unauthenticated());
    std::optional<QCoro::Task<std::any>> pushed;
    if (c.start == Start::pagePushedOverHome) {
      router_->go(u"/home"_s);
      pushed.emplace(router_->push(u"/groups/5"_s));
    } else {
      router_->go(u"/groups/5"_s);
    }
    std::optional<foundation::SharedFuture<std::any>> sheet;
    if (c.start == Start::onePageUnderASheet) sheet = openSheet()->result();
    foundation::testing::settleUi();
    field_->setFocus();

    QTest::keyClick(field_, c.key, Qt::ControlModifier);
    foundation::testing::settleUi();
    EXPECT_EQ(router_->location(), c.location);
    EXPECT_EQ(router_->pages().size(), c.pages);
    if (sheet) {
      EXPECT_TRUE(sheet->isReady()) << "the sheet in the way stays open";
    }
    if (pushed && c.pages == 1) {
      EXPECT_TRUE(pushed->isReady()) << "the pushed page's wait never ended";
    }
    // The next case starts on its own: no sheet left open, no push still waiting.
    for (ModalRoute* left : window_->findChildren<ModalRoute*>()) {
      if (!left->isClosed()) left->close();
    }
    router_->go(u"/home"_s);
    foundation::testing::settleUi();
  }
}

// The running key event's page stands for home: Ctrl+W there goes home, as the page's Home button does, instead
// of showing the page again; from a page pushed over it Ctrl+W still steps back to it.
TEST_F(AppShortcutsTest, CtrlWOnTheKeyEventsPageGoesHome) {
  container_.read(authStateControllerProvider.notifier())->setState(AuthState::authenticated(u"7"_s));
  keyEvent_ = 42;
  router_->go(u"/home"_s);
  foundation::testing::settleUi();
  ASSERT_EQ(router_->location(), u"/events/42"_s) << "home leads to the key event's page";
  std::optional<QCoro::Task<std::any>> pushed(router_->push(u"/groups/5"_s));
  foundation::testing::settleUi();
  field_->setFocus();
  QTest::keyClick(field_, Qt::Key_W, Qt::ControlModifier);
  foundation::testing::settleUi();
  EXPECT_EQ(router_->location(), u"/events/42"_s) << "back from a page over it";
  QTest::keyClick(field_, Qt::Key_W, Qt::ControlModifier);
  foundation::testing::settleUi();
  EXPECT_EQ(router_->location(), u"/home"_s) << "home, not the key event's page again";
  EXPECT_EQ(router_->pages().size(), 1);
}

// Where home now leads elsewhere (here the key event's page that began under a pushed page; a gate to answer
// alike), Ctrl+, goes there rather than uncovering the home screen below.
TEST_F(AppShortcutsTest, CtrlCommaGoesWhereHomeLeadsWhenItLeadsElsewhere) {
  container_.read(authStateControllerProvider.notifier())->setState(AuthState::authenticated(u"7"_s));
  router_->go(u"/home"_s);
  std::optional<QCoro::Task<std::any>> pushed(router_->push(u"/groups/5"_s));
  keyEvent_ = 42;
  foundation::testing::settleUi();
  field_->setFocus();
  QTest::keyClick(field_, Qt::Key_Comma, Qt::ControlModifier);
  foundation::testing::settleUi();
  EXPECT_EQ(router_->location(), u"/events/42"_s);
  EXPECT_EQ(router_->pages().size(), 1);
}

}  // namespace
}  // namespace halvoren
