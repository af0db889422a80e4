#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/core/ui/toolbars/scroll_to_top_binding.h"
#include "app/core/ui/toolbars/scroll_to_top_tap_zone.h"
#include "app/core/ui/toolbars/top_bar_back_button.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/settle_ui.h"
#include "foundation/testing/tab_walk.h"

#include <QtGui/QHelpEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace std::chrono_literals;

namespace halvoren {
namespace {

class ToolbarsTest : public ::testing::Test {
 protected:
  ToolbarsTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.resize(375, 600);
  }
  ~ToolbarsTest() override { clearApplicationTheme(); }

  // A list 2000 px high in a 600 px window.
  QScrollArea* makeList(QWidget* parent) {
    auto* list = new QScrollArea(parent);
    auto* content = new QWidget;
    content->setFixedSize(300, 2000);
    list->setWidget(content);
    list->setGeometry(0, 0, 375, 600);
    return list;
  }

  foundation::FakeClock clock_;
  QWidget window_;
};

TEST(AuthTopBarTest, TitleInsetGrowsWithTheEndSlot) {
  EXPECT_DOUBLE_EQ(authTopBarTitleInset(0), 60);
  EXPECT_DOUBLE_EQ(authTopBarTitleInset(1), 60);
  EXPECT_DOUBLE_EQ(authTopBarTitleInset(2), 112);
}

TEST_F(ToolbarsTest, TopBarInsetsTheTitleByWhatItsEndSlotHolds) {
  AuthTopBar bar;
  bar.setTitle(QStringLiteral("Profile"));
  EXPECT_DOUBLE_EQ(bar.titleInset(), 60);
  bar.setEndIconButton(new AuthTopBarIconButton(0xE1CA, QStringLiteral("Copy")));
  bar.setTrailing(new QWidget);
  EXPECT_DOUBLE_EQ(bar.titleInset(), 112);
}

// The contacts bar shows its scope filter beside the sort button only once the workspaces are known: the
// leading view must widen then, not keep the one-button width it had when it was adopted.
TEST_F(ToolbarsTest, TopBarWidensALeadingViewWhoseSecondButtonIsShownLater) {
  auto* bar = new HalvorenTopBar(QStringLiteral("Contacts"), &window_);
  auto* leading = new QWidget;
  auto* row = new QHBoxLayout(leading);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto* sort = new AuthTopBarIconButton(0xE1CA, QStringLiteral("Sort"), leading);
  auto* filter = new AuthTopBarIconButton(0xE1CA, QStringLiteral("Filter"), leading);
  row->addWidget(sort);
  row->addWidget(filter);
  filter->hide();
  bar->setLeading(leading);
  bar->setGeometry(0, 0, 375, bar->sizeHint().height());
  window_.show();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(leading->width(), 44);

  filter->show();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(leading->width(), 88);
  EXPECT_FALSE(sort->geometry().intersects(filter->geometry()));
}

// The key event page adds "Home" to its trailing row after the row is in the bar: the row widens at once, and
// its buttons never lie over each other.
TEST_F(ToolbarsTest, AuthTopBarWidensATrailingRowThatGrowsAfterItWasPlaced) {
  auto* bar = new AuthTopBar(&window_);
  auto* trailing = new QWidget;
  auto* row = new QHBoxLayout(trailing);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto* qr = new AuthTopBarIconButton(0xE1CA, QStringLiteral("My QR"), trailing);
  row->addWidget(qr);
  bar->setTrailing(trailing);
  bar->setGeometry(0, 0, 375, 54);
  window_.show();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(trailing->width(), 44);

  auto* home = new AuthTopBarIconButton(0xE1CA, QStringLiteral("Home"), trailing);
  row->addWidget(home);
  // The row's own relayout asks the bar in an event of its own.
  for (int turn = 0; turn < 2; ++turn) QCoreApplication::sendPostedEvents();
  EXPECT_EQ(trailing->width(), 88);
  EXPECT_FALSE(qr->geometry().intersects(home->geometry()));
  EXPECT_EQ(trailing->geometry().right(), 375 - 1 - 16) << "still against the bar's end";
}

QPushButton* namedButton(const QString& name, QWidget* parent = nullptr) {
  auto* button = new QPushButton(name, parent);
  button->setObjectName(name);
  return button;
}

// A bar's row of two controls (a segmented bar, a pair of tabs).
QWidget* twoControls(const QString& prefix) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->addWidget(namedButton(prefix + QStringLiteral("-1"), row));
  layout->addWidget(namedButton(prefix + QStringLiteral("-2"), row));
  return row;
}

// A window as a list screen stands in one: a control before the screen (the rail), the screen's `bar` and the
// list under it; returns the rail's control.
QPushButton* windowAroundBar(QWidget& window, QWidget* bar) {
  window.resize(375, 600);
  auto* column = new QVBoxLayout(&window);
  QPushButton* rail = namedButton(QStringLiteral("rail"), &window);
  column->addWidget(rail);
  column->addWidget(bar);
  column->addWidget(namedButton(QStringLiteral("list"), &window));
  return rail;
}

// A list screen's bar whose buttons arrive after the screen joined its window (a filter once the list's data
// is in, Create once the member's permissions are, an Upcoming / Past switch once there is a past, an Edit on
// a page the member may manage), between a control before the screen (the rail) and one made after it (a
// pane, the toast area): Tab and Shift+Tab walk the bar's controls in reading order, before the list, and a
// screen reader reads them in that order.
TEST_F(ToolbarsTest, ControlsGivenToABarAfterItsWindowWasShownTakeTheirPlaceBeforeTheList) {
  struct Case {
    const char* what;
    std::function<QWidget*()> makeBar;
    std::function<void(QWidget* bar)> giveLate;
    QStringList barStops;
  };
  const QStringList topBarStops = {QStringLiteral("bar-leading"), QStringLiteral("bar-trailing"),
                                   QStringLiteral("bar-bottom-1"), QStringLiteral("bar-bottom-2")};
  const auto topBar = [] { return new HalvorenTopBar(QStringLiteral("Songs")); };
  const auto authBar = [] {
    auto* bar = new AuthTopBar;
    bar->setTitle(QStringLiteral("Event"));
    return bar;
  };
  const Case cases[] = {
      {"top bar, its views given in reading order", topBar,
       [](QWidget* w) {
         auto* bar = static_cast<HalvorenTopBar*>(w);
         bar->setLeading(namedButton(QStringLiteral("bar-leading")));
         bar->setTrailing(namedButton(QStringLiteral("bar-trailing")));
         bar->setBottom(twoControls(QStringLiteral("bar-bottom")));
       },
       topBarStops},
      {"top bar, the view under the row first and its start last", topBar,
       [](QWidget* w) {
         auto* bar = static_cast<HalvorenTopBar*>(w);
         bar->setBottom(twoControls(QStringLiteral("bar-bottom")));
         bar->setTrailing(namedButton(QStringLiteral("bar-trailing")));
         bar->setLeading(namedButton(QStringLiteral("bar-leading")));
       },
       topBarStops},
      {"top bar, its end view replaced", topBar,
       [](QWidget* w) {
         auto* bar = static_cast<HalvorenTopBar*>(w);
         bar->setTrailing(namedButton(QStringLiteral("bar-old-trailing")));
         bar->setLeading(namedButton(QStringLiteral("bar-leading")));
         bar->setBottom(twoControls(QStringLiteral("bar-bottom")));
         bar->setTrailing(namedButton(QStringLiteral("bar-trailing")));
       },
       topBarStops},
      {"page bar, Edit given after Back and the end view",
       authBar,
       [](QWidget* w) {
         auto* bar = static_cast<AuthTopBar*>(w);
         bar->setTrailing(namedButton(QStringLiteral("bar-trailing")));
         bar->setOnBack([] {});
         auto* edit = new AuthTopBarIconButton(0xE1CA, QStringLiteral("Edit"));
         edit->setObjectName(QStringLiteral("bar-edit"));
         edit->setOnTap([] {});
         bar->setEndIconButton(edit);
       },
       {QStringLiteral("top-bar-back"), QStringLiteral("bar-edit"), QStringLiteral("bar-trailing")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window;
    QWidget* bar = c.makeBar();
    QPushButton* rail = windowAroundBar(window, bar);
    window.show();
    QApplication::setActiveWindow(&window);
    foundation::testing::settleUi(clock_);
    window.layout()->addWidget(namedButton(QStringLiteral("made-after-the-screen"), &window));
    foundation::testing::settleUi(clock_);

    c.giveLate(bar);
    foundation::testing::settleUi(clock_);

    const QStringList expected =
        c.barStops + QStringList{QStringLiteral("list"), QStringLiteral("made-after-the-screen")};
    EXPECT_EQ(foundation::testing::tabWalk(rail), expected) << "Tab";
    QStringList back = foundation::testing::tabWalk(rail, false);
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, expected) << "Shift+Tab walks the same stops the other way";
    QStringList read;
    for (QWidget* w : bar->findChildren<QWidget*>()) {
      if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(bar)) read << w->objectName();
    }
    EXPECT_EQ(read, c.barStops) << "a screen reader reads the bar's controls in the order Tab walks them";
  }
}

// A screen that builds its bar again (a language switch, a sync landing, the member's rights learnt) gives a
// slot a new view while the keyboard may be on the old one: the keyboard goes to the new view, not to
// whatever comes next in the window, and in that same turn neither Tab nor a reader meets the old view.
TEST_F(ToolbarsTest, AViewReplacedUnderTheKeyboardHandsItToItsSuccessorAtOnce) {
  struct Case {
    const char* what;
    std::function<QWidget*()> makeBar;
    std::function<void(QWidget* bar, QWidget* view)> give;
    QString focusedAfter;
  };
  const auto topBar = [] { return new HalvorenTopBar(QStringLiteral("Events")); };
  const auto authBar = [] { return new AuthTopBar; };
  const auto trailingOf = [](QWidget* bar, QWidget* view) {
    static_cast<HalvorenTopBar*>(bar)->setTrailing(view);
  };
  const Case cases[] = {
      {"top bar, its end button", topBar, trailingOf, QStringLiteral("bar-new")},
      {"top bar, the switch under its row", topBar,
       [](QWidget* bar, QWidget* view) { static_cast<HalvorenTopBar*>(bar)->setBottom(view); },
       QStringLiteral("bar-new-1")},
      {"page bar, its end view", authBar,
       [](QWidget* bar, QWidget* view) { static_cast<AuthTopBar*>(bar)->setTrailing(view); },
       QStringLiteral("bar-new")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window;
    QWidget* bar = c.makeBar();
    QPushButton* rail = windowAroundBar(window, bar);
    const bool row = c.focusedAfter.endsWith(QStringLiteral("-1"));
    c.give(bar, row ? twoControls(QStringLiteral("bar-old")) : namedButton(QStringLiteral("bar-old")));
    window.show();
    QApplication::setActiveWindow(&window);
    foundation::testing::settleUi(clock_);
    auto* old = bar->findChild<QPushButton*>(row ? QStringLiteral("bar-old-2") : QStringLiteral("bar-old"));
    ASSERT_NE(old, nullptr);
    old->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(old->hasFocus());

    c.give(bar, row ? twoControls(QStringLiteral("bar-new")) : namedButton(QStringLiteral("bar-new")));
    // Nothing is let run: a reader or a Tab walk in the same turn.
    QWidget* focused = QApplication::focusWidget();
    EXPECT_EQ(focused ? focused->objectName() : QString(), c.focusedAfter)
        << "the keyboard was on the view the bar let go of";
    const QStringList walked = foundation::testing::tabWalk(rail);
    EXPECT_TRUE(walked.filter(QStringLiteral("bar-old")).isEmpty())
        << "Tab still meets the old view: " << walked.join(QStringLiteral(", ")).toStdString();
    EXPECT_FALSE(old->isVisible()) << "a reader still sees the old view";
  }
}

// An icon-only button shows its accessible name as its tooltip, in the language it speaks now.
TEST_F(ToolbarsTest, IconButtonsShowTheirNameAsTheirTooltip) {
  auto* icon = new AuthTopBarIconButton(0xE1CA, QStringLiteral("Copy"), &window_);
  auto* back = new TopBarBackButton(&window_);
  back->setLocale(QLocale(QLocale::Russian));
  icon->move(0, 0);
  back->move(60, 0);
  window_.show();
  const struct {
    QWidget* button;
    QString tip;
  } cases[] = {{icon, QStringLiteral("Copy")}, {back, QStringLiteral("Назад")}};
  for (const auto& c : cases) {
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), c.button->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(c.button, &help);
    EXPECT_TRUE(QToolTip::isVisible()) << c.tip.toStdString();
    EXPECT_EQ(QToolTip::text(), c.tip);
    QToolTip::hideText();
  }
}

TEST_F(ToolbarsTest, RoundButtonsWithoutCallbackAreDisabled) {
  AuthTopBarCheckButton check;
  EXPECT_FALSE(check.isEnabled());
  EXPECT_EQ(check.accessibleName(), QStringLiteral("Submit"));
  AuthTopBarIconButton icon(0xE1CA, QStringLiteral("Copy"));
  EXPECT_FALSE(icon.isEnabled());
  icon.setOnTap([] {});
  EXPECT_TRUE(icon.isEnabled());
}

TEST_F(ToolbarsTest, ScrollToTopAnimatesOnlyFromBeyondOnePixel) {
  auto* list = makeList(&window_);
  window_.show();
  list->verticalScrollBar()->setValue(1);
  EXPECT_FALSE(scrollControllerToTop(list));
  EXPECT_FALSE(scrollControllerToTop(nullptr));

  list->verticalScrollBar()->setValue(200);
  EXPECT_TRUE(scrollControllerToTop(list));
  clock_.advance(130ms);
  EXPECT_GT(list->verticalScrollBar()->value(), 0);
  EXPECT_LT(list->verticalScrollBar()->value(), 200);
  clock_.advance(130ms);
  EXPECT_EQ(list->verticalScrollBar()->value(), 0);
}

TEST_F(ToolbarsTest, RegistryKeepsTheNewerBindingOfASlot) {
  auto registry = std::make_shared<ScrollToTopRegistry>();
  auto* first = makeList(&window_);
  auto* second = makeList(&window_);
  auto* older = new ScrollToTopBinding(registry, first, HomeScrollSlot::chats, new QWidget, &window_);
  auto* newer = new ScrollToTopBinding(registry, second, HomeScrollSlot::chats, new QWidget, &window_);
  EXPECT_EQ(registry->controllerOf(HomeScrollSlot::chats), second);
  delete older;
  EXPECT_EQ(registry->controllerOf(HomeScrollSlot::chats), second);
  delete newer;
  EXPECT_EQ(registry->controllerOf(HomeScrollSlot::chats), nullptr);
  EXPECT_FALSE(registry->scrollToTop(HomeScrollSlot::songs));
}

TEST_F(ToolbarsTest, TapOnTheBarScrollsTheBoundListAndOutsideABindingDoesNothing) {
  auto registry = std::make_shared<ScrollToTopRegistry>();
  auto* screen = new QWidget;
  auto* list = makeList(screen);
  auto* bar = new HalvorenAppBar(screen);
  bar->setGeometry(0, 0, 375, 54);
  auto* binding = new ScrollToTopBinding(registry, list, std::nullopt, screen, &window_);
  binding->setGeometry(0, 0, 375, 600);
  window_.show();
  list->verticalScrollBar()->setValue(300);
  auto* zone = bar->findChild<ScrollToTopTapZone*>(QStringLiteral("scroll-to-top-tap-zone"));
  ASSERT_NE(zone, nullptr);
  EXPECT_FALSE(zone->testAttribute(Qt::WA_TransparentForMouseEvents));
  QTest::mouseClick(zone, Qt::LeftButton, {}, QPoint(187, 10));
  clock_.advance(260ms);
  EXPECT_EQ(list->verticalScrollBar()->value(), 0);

  ScrollToTopTapZone outside;
  EXPECT_TRUE(outside.testAttribute(Qt::WA_TransparentForMouseEvents));
}

}  // namespace
}  // namespace halvoren
