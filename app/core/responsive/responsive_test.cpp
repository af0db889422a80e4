#include "app/core/responsive/adaptive_center_column.h"
#include "app/core/responsive/adaptive_page_clamp.h"
#include "app/core/responsive/adaptive_two_pane.h"
#include "app/core/responsive/elevated_pane_surface.h"
#include "app/core/responsive/layout_breakpoints.h"
#include "app/core/responsive/pane_bounds.h"
#include "app/core/responsive/pane_chevron_button.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/focus_ring.h"

#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cmath>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(LayoutBreakpointsTest, ShorterSideDecidesTabletAndWidthDecidesTwoPanes) {
  struct Case {
    QSizeF size;
    bool tablet;
    bool twoPane;
  };
  const Case cases[] = {
      {{800, 600}, true, false}, {{810, 600}, true, true},    {{1280, 599}, false, false},
      {{600, 900}, true, false}, {{599, 1200}, false, false}, {{NAN, 900}, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isTabletLayout(c.size), c.tablet) << c.size.width() << "x" << c.size.height();
    EXPECT_EQ(isTwoPaneLayout(c.size), c.twoPane) << c.size.width() << "x" << c.size.height();
  }
}

TEST(LayoutBreakpointsTest, PageWidthCapsByLocation) {
  const std::pair<const char*, int> cases[] = {
      {"/c/grace", 720}, {"/c/grace?tab=songs", 720}, {"/idea", 880},     {"/idea/42", 880},
      {"/ideas", 600},   {"/idea?x=1", 880},          {"/settings", 600}, {"/", 600},
  };
  for (const auto& [location, width] : cases)
    EXPECT_EQ(contentMaxWidthFor(QString::fromLatin1(location)), width) << location;
}

TEST(LayoutBreakpointsTest, FullBleedLocations) {
  const std::pair<const char*, bool> cases[] = {
      {"/home", true},
      {"/home?chat=5", true},
      {"/chat/12", true},
      {"/chat/12/gallery", true},
      {"/chat/12/file", true},
      {"/chat/12/info", false},
      {"/chat/12/info/add", true},
      {"/chat/12/info/members", false},
      {"/groups/3/edit", true},
      {"/groups/3", false},
      {"/ministries/4/edit", true},
      {"/contacts/scan-join/abc", true},
      {"/c/grace/join", true},
      {"/c/grace", false},
      {"/settings/bio", true},
      {"/settings", false},
  };
  for (const auto& [location, fullBleed] : cases) {
    EXPECT_EQ(isFullBleedLocation(QString::fromLatin1(location)), fullBleed) << location;
  }
}

class ResponsiveWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override { setApplicationTheme(HalvorenTheme::dark()); }
  void TearDown() override { clearApplicationTheme(); }
};

TEST_F(ResponsiveWidgetTest, PageClampCentresAtTheCapOnlyInTabletLayout) {
  QWidget window;
  auto* page = new QWidget;
  auto* clamp = new AdaptivePageClamp(QStringLiteral("/c/grace"), page, &window);
  auto* chat = new QWidget;
  auto* fullBleed = new AdaptivePageClamp(QStringLiteral("/chat/5"), chat, &window);
  window.resize(1200, 800);
  window.show();
  clamp->resize(window.size());
  fullBleed->resize(window.size());
  EXPECT_EQ(chat->geometry(), QRect(0, 0, 1200, 800));
  EXPECT_EQ(page->geometry(), QRect(240, 0, 720, 800));

  window.resize(1200, 500);  // phone layout: the shorter side is below 600
  clamp->resize(window.size());
  EXPECT_EQ(page->geometry(), QRect(0, 0, 1200, 500));
}

TEST_F(ResponsiveWidgetTest, CenterColumnIsItsMaxWidthInTabletLayout) {
  QWidget window;
  auto* form = new QWidget;
  auto* column = new AdaptiveCenterColumn(form, 480, &window);
  window.resize(1000, 700);
  window.show();
  column->resize(window.size());
  EXPECT_EQ(form->geometry(), QRect(260, 0, 480, 700));
}

TEST_F(ResponsiveWidgetTest, TwoPaneModesAndChevrons) {
  QWidget window;
  auto* master = new QWidget;
  auto* detail = new QWidget;
  auto* panes = new AdaptiveTwoPane(master, detail, &window);
  int toggles = 0;
  panes->setCollapsible(true);
  panes->setOnToggleCollapsed([&] { ++toggles; });
  window.resize(800, 600);
  panes->resize(window.size());
  window.show();
  EXPECT_EQ(panes->mode(), AdaptiveTwoPane::Mode::masterOnly) << "800 x 600 is not a two-pane layout";

  window.resize(1000, 700);
  panes->resize(window.size());
  ASSERT_EQ(panes->mode(), AdaptiveTwoPane::Mode::both);
  EXPECT_EQ(master->parentWidget()->geometry(), QRect(0, 0, 360, 700));
  EXPECT_EQ(detail->parentWidget()->geometry(), QRect(361, 0, 639, 700));
  auto* collapse = panes->findChild<PaneChevronButton*>(QStringLiteral("two-pane-collapse"));
  ASSERT_NE(collapse, nullptr);
  EXPECT_EQ(collapse->geometry().left(), 346);
  EXPECT_EQ(PaneBounds::maybeOf(detail)->size(), QSize(639, 700));
  QTest::mouseClick(collapse, Qt::LeftButton);
  EXPECT_EQ(toggles, 1) << "the control reports the tap; the screen owns the flag";

  panes->setCollapsed(true);
  EXPECT_EQ(panes->mode(), AdaptiveTwoPane::Mode::detailOnly);
  EXPECT_FALSE(master->isVisibleTo(&window));
  auto* expand = panes->findChild<PaneChevronButton*>(QStringLiteral("two-pane-expand"));
  ASSERT_TRUE(expand->isVisibleTo(&window));
  EXPECT_EQ(expand->geometry().left(), 8);

  panes->setOnToggleCollapsed({});
  EXPECT_FALSE(expand->isEnabled()) << "without its callback the chevron is disabled";
}

// The chevrons on the divider are pressed with the pointer or by a reader, never a stop of their own between
// the list and the detail: Tab goes from the list's control straight to the detail's.
TEST_F(ResponsiveWidgetTest, TheDividersChevronsAreNoTabStopsButAReaderPressesThem) {
  QWidget window;
  const auto button = [](const QString& key) {
    auto* holder = new QWidget;
    auto* target = new TapTarget(holder);
    target->setObjectName(key);
    target->setAccessibleName(key);
    target->setOnTap([] {});
    target->setGeometry(10, 10, 80, 40);
    return holder;
  };
  auto* panes = new AdaptiveTwoPane(button(u"in-master"_s), button(u"in-detail"_s), &window);
  int toggles = 0;
  panes->setCollapsible(true);
  panes->setOnToggleCollapsed([&] { ++toggles; });
  window.resize(1000, 700);
  panes->resize(window.size());
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_EQ(panes->mode(), AdaptiveTwoPane::Mode::both);
  auto* collapse = panes->findChild<PaneChevronButton*>(u"two-pane-collapse"_s);
  ASSERT_TRUE(collapse->isVisibleTo(&window));
  auto* first = window.findChild<QWidget*>(u"in-master"_s);
  first->setFocus(Qt::TabFocusReason);
  QTest::keyClick(first, Qt::Key_Tab);
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), u"in-detail"_s);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), first);
  EXPECT_FALSE(tabStopsIn(&window).contains(collapse));

  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(collapse);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->text(QAccessible::Name), u"Collapse list"_s);
  ASSERT_TRUE(read->actionInterface());
  read->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(toggles, 1);
}

TEST_F(ResponsiveWidgetTest, PaneBoundsBeforeTheFirstLayoutGiveNothing) {
  auto* detail = new QWidget;
  PaneBounds bounds(detail);
  EXPECT_EQ(PaneBounds::maybeOf(detail), std::nullopt);
  QWidget outside;
  EXPECT_EQ(PaneBounds::maybeOf(&outside), std::nullopt);
}

TEST_F(ResponsiveWidgetTest, ElevatedSurfaceRaisesItsContentOnce) {
  QWidget window;
  auto* leaf = new QWidget;
  auto* inner = new ElevatedPaneSurface(leaf);
  auto* outer = new ElevatedPaneSurface(inner, &window);
  EXPECT_TRUE(ElevatedPaneSurface::isElevated(leaf));
  EXPECT_FALSE(ElevatedPaneSurface::isElevated(&window));
  EXPECT_EQ(colors(leaf).background.rgba(), 0xFF1C1C1Eu);
  EXPECT_EQ(colors(leaf).surface.rgba(), 0xFF2C2C2Eu);
  EXPECT_EQ(colors(outer).background.rgba(), 0xFF1C1C1Eu);
  EXPECT_EQ(colors(&window).background.rgba(), 0xFF000000u);
}

}  // namespace
}  // namespace halvoren
