#include "app/core/ui/inputs/halvoren_choice_pills.h"
#include "app/core/ui/inputs/halvoren_segmented_bar.h"
#include "app/core/ui/inputs/segmented_tab_style.h"
#include "app/core/ui/inputs/sliver_segmented_bar_delegate.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/badges/count_badge.h"
#include "app/core/ui/common/tap_target.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/settle_ui.h"
#include "foundation/testing/tab_walk.h"

#include <QtCore/QPointer>
#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

class SegmentedTest : public ::testing::Test {
 protected:
  SegmentedTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.resize(400, 300);
    window_.show();
  }
  ~SegmentedTest() override { clearApplicationTheme(); }

  foundation::FakeClock clock_;
  QWidget window_;
};

// Owners send their segments again on every change of their state: a press that began before must still
// land on its tab.
TEST_F(SegmentedTest, TheSameSegmentsAgainKeepTheTabsSoAPressInProgressLands) {
  QList<int> taps;
  const QList<HalvorenSegment> segments = {{.label = QStringLiteral("Day")},
                                           {.label = QStringLiteral("All")}};
  HalvorenSegmentedBar bar(
      segments, 0, [&](int i) { taps << i; }, &window_);
  bar.setGeometry(0, 0, 400, 41);
  bar.show();
  QPointer<QWidget> all = bar.tab(1);
  QTest::mousePress(all, Qt::LeftButton);
  bar.setSegments(segments);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(all.isNull());
  ASSERT_EQ(bar.tab(1), all.data());
  QTest::mouseRelease(all, Qt::LeftButton);
  EXPECT_EQ(taps, QList<int>{1});

  // Other segments do rebuild.
  bar.setSegments({{.label = QStringLiteral("Day")}, {.label = QStringLiteral("All"), .showDot = true}});
  EXPECT_TRUE(bar.tab(1)->findChild<QWidget*>(QStringLiteral("segmented-bar-dot-1"))->isVisibleTo(&bar));
}

TEST_F(SegmentedTest, TapReportsTheIndexAndTheCallerMovesTheSelection) {
  QList<int> taps;
  HalvorenSegmentedBar bar(
      {{.label = QStringLiteral("My")}, {.label = QStringLiteral("All")}, {}}, 0, [&](int i) { taps << i; },
      &window_);
  bar.setGeometry(0, 0, 400, 41);
  bar.show();
  EXPECT_EQ(bar.sizeHint().height(), 41);
  QTest::mouseClick(bar.tab(1), Qt::LeftButton);
  QTest::mouseClick(bar.tab(0), Qt::LeftButton);
  EXPECT_EQ(taps, (QList<int>{1, 0})) << "the selected tab reports its taps too";
  EXPECT_EQ(bar.selectedIndex(), 0) << "the bar keeps no selection of its own";
  const auto selected = [&](int i) {
    return bool(QAccessible::queryAccessibleInterface(bar.tab(i))->state().selected);
  };
  EXPECT_TRUE(selected(0));
  bar.setSelectedIndex(1);
  EXPECT_FALSE(selected(0));
  EXPECT_TRUE(selected(1));

  // Equal tabs share the track: 400 − 2 × 16 − 2 × 3 = 362 across three, the empty one included.
  EXPECT_NEAR(bar.tab(2)->width(), 362 / 3.0, 1.0);
  EXPECT_NEAR(bar.tab(0)->width(), bar.tab(2)->width(), 1.0);
}

TEST_F(SegmentedTest, BadgeAndDotShowIndependently) {
  HalvorenSegmentedBar bar(
      {{.label = QStringLiteral("A"), .badgeCount = 0},
       {.label = QStringLiteral("B"),
        .showDot = true,
        .dotKey = QStringLiteral("tasks-my-attention-dot"),
        .badgeCount = 3}},
      0, [](int) {}, &window_);
  bar.setGeometry(0, 0, 400, 41);
  bar.show();
  EXPECT_FALSE(bar.tab(0)->findChild<CountBadge*>()->isVisible()) << "a badge of 0 shows nothing";
  auto* badge = bar.tab(1)->findChild<CountBadge*>();
  EXPECT_TRUE(badge->isVisible());
  EXPECT_EQ(badge->text(), QStringLiteral("3"));
  auto* dot = bar.findChild<QWidget*>(QStringLiteral("tasks-my-attention-dot"));
  ASSERT_NE(dot, nullptr);
  EXPECT_TRUE(dot->isVisible());
  EXPECT_EQ(dot->size(), QSize(7, 7));
}

// A tab is read as it shows: its label, its count and what its dot tells; a label of the caller's own stands
// for all of them, and a compact bar, which shows no dot, does not say it.
TEST_F(SegmentedTest, ATabIsReadWithItsCountAndWhatItsDotTells) {
  const struct {
    const char* what;
    HalvorenSegment segment;
    bool compact;
    QString heard;
  } cases[] = {
      {"a label", {.label = QStringLiteral("Day")}, false, QStringLiteral("Day")},
      {"a count", {.label = QStringLiteral("Doing"), .badgeCount = 3}, false, QStringLiteral("Doing, 3")},
      {"a dot",
       {.label = QStringLiteral("Mine"), .showDot = true, .dotSaid = QStringLiteral("Needs your attention")},
       false,
       QStringLiteral("Mine, Needs your attention")},
      {"a dot in a compact bar",
       {.label = QStringLiteral("Mine"), .showDot = true, .dotSaid = QStringLiteral("Needs your attention")},
       true,
       QStringLiteral("Mine")},
      {"the caller's own label",
       {.label = QStringLiteral("Work"), .badgeCount = 2, .semanticLabel = QStringLiteral("Work, 2 unread")},
       false,
       QStringLiteral("Work, 2 unread")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HalvorenSegmentedBar bar(
        {c.segment}, 0, [](int) {}, &window_);
    bar.setCompact(c.compact);
    bar.setGeometry(0, 0, 400, 41);
    bar.show();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(bar.tab(0))->text(QAccessible::Name), c.heard);
  }
}

// The tabs are made again when a count or a dot changes (a new attention count, a folder's unread): they stand
// where the old ones stood in the Tab order, between the controls before and after the bar, not after the
// window's last control, and the tab that had the keyboard hands it to its successor, in both kinds of bar.
TEST_F(SegmentedTest, TabsMadeAgainKeepTheirPlaceInTheTabOrderAndTheKeyboard) {
  for (const bool scrollable : {false, true}) {
    SCOPED_TRACE(scrollable ? "a strip" : "equal tabs");
    QWidget page(&window_);
    page.setGeometry(0, 0, 400, 300);
    auto* column = new QVBoxLayout(&page);
    const auto control = [&page, column](const QString& key) {
      auto* c = new TapTarget(&page);
      c->setObjectName(key);
      c->setAccessibleName(key);
      c->setOnTap([] {});
      c->setFixedHeight(30);
      column->addWidget(c);
      return c;
    };
    TapTarget* before = control(QStringLiteral("before"));
    const auto segments = [](int count) {
      return QList<HalvorenSegment>{
          {.label = QStringLiteral("Day"), .key = QStringLiteral("tab-day")},
          {.label = QStringLiteral("Mine"), .badgeCount = count, .key = QStringLiteral("tab-mine")}};
    };
    auto* bar = new HalvorenSegmentedBar(
        segments(1), 0, [](int) {}, &page);
    bar->setScrollable(scrollable);
    column->addWidget(bar);
    control(QStringLiteral("after"));
    page.show();
    QApplication::setActiveWindow(&window_);
    foundation::testing::settleUi();
    const QStringList walked = foundation::testing::tabWalk(before);
    ASSERT_EQ(walked.mid(0, 3),
              (QStringList{QStringLiteral("tab-day"), QStringLiteral("tab-mine"), QStringLiteral("after")}));

    bar->findChild<QWidget*>(QStringLiteral("tab-mine"))->setFocus(Qt::TabFocusReason);
    bar->setSegments(segments(2));
    QWidget* focused = QApplication::focusWidget();
    EXPECT_EQ(foundation::testing::tabStopKey(focused), QStringLiteral("tab-mine"));
    EXPECT_TRUE(focused && focused->isVisible()) << "the keyboard is on a tab one can see";
    if (scrollable) {
      EXPECT_FALSE(bar->strip()->widget()->autoFillBackground())
          << "the strip made again fills its row with the window colour, a light band in the dark theme";
    }
    foundation::testing::settleUi();
    EXPECT_EQ(foundation::testing::tabWalk(before), walked) << "Tab walks the bar where it stands";
  }
}

TEST_F(SegmentedTest, RightClickCallsLongPressOnlyWhenGiven) {
  QList<int> longPresses;
  HalvorenSegmentedBar bar(
      {{.label = QStringLiteral("A"),
        .semanticLabel = QStringLiteral("Folder A"),
        .key = QStringLiteral("folder-a")},
       {.label = QStringLiteral("B")}},
      0, [](int) {}, &window_);
  bar.setGeometry(0, 0, 400, 41);
  bar.show();
  auto* tab = bar.findChild<TapTarget*>(QStringLiteral("folder-a"));
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->accessibleName(), QStringLiteral("Folder A")) << "the semantic label replaces the caption";
  EXPECT_EQ(bar.tab(1)->accessibleName(), QStringLiteral("B"));

  QContextMenuEvent without(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
  QApplication::sendEvent(tab, &without);
  EXPECT_TRUE(longPresses.isEmpty());

  bar.setOnLongPress([&](int i) { longPresses << i; });
  QContextMenuEvent with(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
  QApplication::sendEvent(bar.tab(1), &with);
  EXPECT_EQ(longPresses, (QList<int>{1}));
}

TEST_F(SegmentedTest, StripCarriesItsScrollKeyAndRevealsTheSelectedTabOnce) {
  QList<HalvorenSegment> many;
  for (int i = 0; i < 12; ++i) many.append({.label = QStringLiteral("Folder number %1").arg(i)});
  HalvorenSegmentedBar bar(
      many, 10, [](int) {}, &window_);
  bar.setScrollable(true);
  bar.setRevealSelected(true);
  bar.setScrollKey(QStringLiteral("chats-folders-scroll"));
  bar.setGeometry(0, 0, 400, 44);
  bar.show();
  EXPECT_EQ(bar.sizeHint().height(), 44);
  ASSERT_NE(bar.findChild<QScrollArea*>(QStringLiteral("chats-folders-scroll")), nullptr);
  EXPECT_EQ(bar.strip()->horizontalScrollBar()->value(), 0) << "not before the first frame";
  foundation::testing::settleUi();
  const int revealed = bar.strip()->horizontalScrollBar()->value();
  EXPECT_GT(revealed, 0);
  const QRect tab = bar.tab(10)->geometry();
  EXPECT_NEAR(tab.center().x() - revealed, bar.strip()->viewport()->width() / 2, 2) << "centred";

  bar.setSelectedIndex(0);
  foundation::testing::settleUi();
  EXPECT_EQ(bar.strip()->horizontalScrollBar()->value(), revealed) << "later selections do not scroll";
}

TEST_F(SegmentedTest, TabStyleRaisesOnlyTheSelectedSegment) {
  EXPECT_EQ(segmentedTrackColor(&window_), kitColors(&window_).fillTertiary);
  const auto on = segmentedTabDecoration(&window_, 20, true);
  EXPECT_EQ(on.fill, kitColors(&window_).neutralLight);
  ASSERT_TRUE(on.shadow.has_value());
  EXPECT_EQ(on.shadow->color.alpha(), 20);
  const auto off = segmentedTabDecoration(&window_, 20, false);
  EXPECT_EQ(off.fill.alpha(), 0);
  EXPECT_FALSE(off.shadow.has_value());
}

TEST_F(SegmentedTest, PinnedHeaderRebuildsOnlyWhenItsSegmentsChange) {
  SliverSegmentedBarHeader header(&window_);
  header.resize(400, 60);
  QList<int> first;
  QList<int> second;
  const QList<HalvorenSegment> segments = {{.label = QStringLiteral("A")}, {.label = QStringLiteral("B")}};
  header.setDelegate({segments, 0, [&](int i) { first << i; }});
  EXPECT_EQ(header.buildCount(), 1);
  EXPECT_EQ(header.height(), 60);
  EXPECT_EQ(header.bar()->geometry().top(), 8);
  EXPECT_TRUE(header.bar()->isScrollable());

  header.setDelegate({QList<HalvorenSegment>(segments), 0, [&](int i) { second << i; }});
  EXPECT_EQ(header.buildCount(), 1) << "an equal list and a new callback need no rebuild";
  header.bar()->tab(1)->setFocus();
  static_cast<TapTarget*>(header.bar()->tab(1))->tap();
  EXPECT_TRUE(first.isEmpty());
  EXPECT_EQ(second, (QList<int>{1})) << "the new callback is in effect";

  QWidget* focused = header.bar()->tab(1);
  header.setDelegate({segments, 1, [](int) {}});
  EXPECT_EQ(header.buildCount(), 1) << "a new selection is set on the bar it has";
  EXPECT_EQ(header.bar()->selectedIndex(), 1);
  EXPECT_EQ(header.bar()->tab(1), focused) << "the tab that was pressed is still there for the keyboard";

  header.setDelegate({{segments.at(0)}, 0, [](int) {}});
  EXPECT_EQ(header.buildCount(), 2);
}

TEST_F(SegmentedTest, PillsReportTapsBySelectionMode) {
  const QList<ChoicePill> options = {
      {QStringLiteral("mon"), QStringLiteral("Mon")},
      {QStringLiteral("tue"), QStringLiteral("Tue"), QStringLiteral("day-tue")}};
  HalvorenChoicePills pills(options, &window_);
  pills.resize(300, 100);
  pills.show();
  auto* tue = pills.findChild<TapTarget*>(QStringLiteral("day-tue"));
  ASSERT_NE(tue, nullptr);
  EXPECT_FALSE(tue->isEnabled()) << "no callback: shown, does nothing";
  tue->tap();

  QStringList picked;
  pills.setSingleChoice(QStringLiteral("mon"), [&](const QString& v) { picked << v; });
  EXPECT_TRUE(pills.isSelected(QStringLiteral("mon")));
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(pills.pill(QStringLiteral("mon")))->state().checked);
  QTest::mouseClick(tue, Qt::LeftButton);
  EXPECT_EQ(picked, (QStringList{QStringLiteral("tue")}));
  EXPECT_TRUE(pills.isSelected(QStringLiteral("mon"))) << "the pills keep no state";

  QStringList toggled;
  pills.setMultipleChoice({QStringLiteral("mon"), QStringLiteral("tue")},
                          [&](const QString& v) { toggled << v; });
  EXPECT_TRUE(pills.isSelected(QStringLiteral("tue")));
  static_cast<TapTarget*>(pills.pill(QStringLiteral("mon")))->tap();
  EXPECT_EQ(toggled, (QStringList{QStringLiteral("mon")}));
  EXPECT_EQ(picked.size(), 1);
}

TEST_F(SegmentedTest, PillsWrapWithEightBetweenPillsAndLines) {
  QList<ChoicePill> options;
  for (int i = 0; i < 6; ++i) options.append({QString::number(i), QStringLiteral("Option %1").arg(i)});
  HalvorenChoicePills pills(options, &window_);
  pills.resize(200, pills.heightForWidth(200));
  pills.show();
  QWidget* a = pills.pill(QStringLiteral("0"));
  QWidget* b = pills.pill(QStringLiteral("1"));
  EXPECT_EQ(a->height(), 44) << "a 32 high plate with 6 free above and below";
  if (b->y() == a->y()) {
    EXPECT_EQ(b->x(), a->geometry().right() + 1 + 8);
  } else {
    EXPECT_EQ(b->y(), a->geometry().bottom() + 1 + 8);
  }
  EXPECT_GT(pills.heightForWidth(200), 44) << "six pills do not fit one 200 px line";
}

}  // namespace
}  // namespace halvoren
