#include "app/core/ui/list/virtual_list_view.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/ui/list/list_model_tester.h"
#include "app/core/ui/list/list_row_model.h"

#include "foundation/async/fake_clock.h"
#include "foundation/ports/fake_clipboard.h"
#include "foundation/testing/run_async.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionSlider>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace halvoren {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Rows of known heights and texts; it counts what the view asks of it. A row's text is drawn 10 pixels per
// character, so a caret position is x / 10.
class CountingRows : public ListRowModel {
 public:
  struct Row {
    QString key;
    double height = 30;
    QString text;
  };

  int rowCount() const override { return int(rows_.size()); }
  QString rowKey(int index) const override { return rows_[index].key; }
  std::optional<int> indexOfKey(const QString& key) const override {
    const auto it = index_.constFind(key);
    return it == index_.constEnd() ? std::nullopt : std::optional(*it);
  }
  quint64 rowVersion(int index) const override { return quint64(rows_[index].height); }
  double estimatedHeight(int) const override { return estimate; }
  double measure(int index, double, const QWidget*) const override {
    measured.append(rows_[index].key);
    return rows_[index].height;
  }
  void paint(int index, QPainter&, const ListRowPaint& row) const override {
    painted.append(rows_[index].key);
    selections.insert(rows_[index].key, row.selection);
  }
  QString hitTest(int, QPointF pos, double, const QWidget*) const override {
    return pos.x() < 20 ? u"avatar"_s : QString();
  }
  QString selectableText(int index) const override { return rows_[index].text; }
  int textPositionAt(int index, QPointF pos, double, const QWidget*) const override {
    return std::clamp(int(pos.x() / 10), 0, int(rows_[index].text.size()));
  }

  void insert(int first, const QList<Row>& rows) {
    for (int i = 0; i < rows.size(); ++i) rows_.insert(first + i, rows[i]);
    reindex();
    emit rowsInserted(first, int(rows.size()));
  }
  void remove(int first, int count) {
    rows_.remove(first, count);
    reindex();
    emit rowsRemoved(first, count);
  }
  void resize(int index, double height) {
    rows_[index].height = height;
    emit rowsChanged(index, 1);
  }
  void reset(QList<Row> rows) {
    rows_ = std::move(rows);
    reindex();
    emit modelReset();
  }

  double estimate = 48;
  mutable QStringList measured;
  mutable QStringList painted;
  mutable QHash<QString, std::optional<std::pair<int, int>>> selections;

 private:
  void reindex() {
    index_.clear();
    for (int i = 0; i < rows_.size(); ++i) index_.insert(rows_[i].key, i);
  }

  QList<Row> rows_;
  QHash<QString, int> index_;
};

// `count` rows "<prefix>0" … with heights that vary from 20 to 60, so estimates are wrong.
// A press on the bar's handle, pulled 20 px on towards the end of the bar it stands at, and let go: a person
// dragging a list that is already at its end.
void pressTheBarsHandleOnPastItsEnd(QScrollBar* bar) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.pageStep = bar->pageStep();
  option.singleStep = bar->singleStep();
  const QRectF handle =
      bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
  const QPointF grip = handle.center();
  const QPointF pulled = grip + QPointF(0, grip.y() < bar->height() / 2.0 ? -20 : 20);
  const auto send = [bar](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, bar->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(bar, &event);
  };
  send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
  send(QEvent::MouseMove, pulled, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, pulled, Qt::NoButton);
}

QList<CountingRows::Row> makeRows(int count, const QString& prefix = u"row-"_s) {
  QList<CountingRows::Row> rows;
  for (int i = 0; i < count; ++i)
    rows.append(
        {prefix + QString::number(i), 20.0 + (i % 5) * 10, u"text of "_s + prefix + QString::number(i)});
  return rows;
}

class VirtualListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setWidgetClock(&view_, &clock_);
    view_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_.resize(240, 300);
    view_.setClipboard(clipboard_);
  }
  void TearDown() override {
    EXPECT_TRUE(tester_.failures().isEmpty()) << tester_.failures().join(u'\n').toStdString();
  }

  void show(QList<CountingRows::Row> rows, bool reversed) {
    view_.setReversed(reversed);
    view_.setModel(&rows_);
    rows_.reset(std::move(rows));
    view_.show();
    foundation::testing::settleUi();
  }

  // Where each row in view is on screen, by key.
  QHash<QString, QRectF> placesInView() {
    QHash<QString, QRectF> places;
    for (const auto& key : view_.visibleKeys()) places.insert(key, *view_.rowRect(key));
    return places;
  }

  void mouse(QEvent::Type type, QPointF pos, Qt::MouseButtons buttons,
             Qt::MouseButton button = Qt::LeftButton) {
    QMouseEvent event(type, pos, view_.viewport()->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(view_.viewport(), &event);
  }

  foundation::FakeClock clock_;
  std::shared_ptr<foundation::FakeClipboard> clipboard_ = std::make_shared<foundation::FakeClipboard>();
  CountingRows rows_;
  ListModelTester tester_{&rows_};
  VirtualListView view_;
};

TEST_F(VirtualListViewTest, RowsInViewStayInPlaceWhenRowsAreAddedRemovedOrGrowOutsideTheView) {
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "reversed" : "normal");
    show(makeRows(200), reversed);
    view_.jumpToOffset(1500);
    const auto before = placesInView();
    ASSERT_GE(before.size(), 5);

    rows_.insert(0, makeRows(50, u"new-"_s));                 // 50 rows before the first one
    rows_.insert(rows_.rowCount(), makeRows(50, u"old-"_s));  // and 50 after the last one
    EXPECT_EQ(placesInView(), before) << "after 100 rows were added at both ends";

    rows_.resize(*rows_.indexOfKey(u"row-3"_s), 400);  // a row far from the view grows
    rows_.remove(*rows_.indexOfKey(u"row-10"_s), 2);
    EXPECT_EQ(placesInView(), before) << "after a row out of view grew and two were removed";
    EXPECT_FALSE(rows_.measured.contains(u"new-0"_s)) << "rows out of view are measured";
  }
}

TEST_F(VirtualListViewTest, ARowInViewGrowingKeepsTheRowAtTheNearEdgeInPlace) {
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "reversed" : "normal");
    show(makeRows(200), reversed);
    view_.jumpToOffset(1500);
    const QStringList keys = view_.visibleKeys();
    // The near edge is the top of a normal list and the bottom of a reversed one.
    const QString nearKey = reversed ? keys.last() : keys.first();
    const QString growing = keys[keys.size() / 2];
    const QRectF nearBefore = *view_.rowRect(nearKey);
    const QRectF grownBefore = *view_.rowRect(growing);

    rows_.resize(*rows_.indexOfKey(growing), grownBefore.height() + 50);

    EXPECT_EQ(*view_.rowRect(nearKey), nearBefore);
    const QRectF grown = *view_.rowRect(growing);
    EXPECT_EQ(grown.height(), grownBefore.height() + 50);
    // It grows away from the near edge.
    EXPECT_EQ(reversed ? grown.bottom() : grown.top(), reversed ? grownBefore.bottom() : grownBefore.top());
  }
}

TEST_F(VirtualListViewTest, JumpToARowNeverLaidOutPlacesItAtTheAlignment) {
  struct Case {
    bool reversed;
    double alignment;
  };
  for (const auto& c : {Case{false, 0}, Case{false, 0.3}, Case{true, 0.3}, Case{true, 1}}) {
    SCOPED_TRACE(::testing::Message() << (c.reversed ? "reversed " : "normal ") << c.alignment);
    show(makeRows(5000), c.reversed);
    rows_.measured.clear();
    ASSERT_TRUE(view_.jumpTo(u"row-3702"_s, c.alignment));

    const auto rect = view_.rowRect(u"row-3702"_s);
    ASSERT_TRUE(rect.has_value());
    EXPECT_EQ(rect->height(), 40);
    // The alignment runs from the near edge (0) to the far edge (1): 0.3 of the 260 pixels left over.
    const double fromNear = c.alignment * (300 - 40);
    EXPECT_DOUBLE_EQ(c.reversed ? 300 - rect->bottom() : rect->top(), fromNear);
    EXPECT_LE(rows_.measured.size(), 20) << "only the rows around the target are measured";
    EXPECT_FALSE(view_.jumpTo(u"missing"_s));
  }
}

TEST_F(VirtualListViewTest, AnimateToRunsOnTheWidgetClockAndEndsOnTheRow) {
  show(makeRows(1000), true);
  ASSERT_TRUE(view_.animateTo(u"row-400"_s, 0.3, 250ms));
  EXPECT_FALSE(view_.rowRect(u"row-400"_s).has_value()) << "jumped instead of animating";
  clock_.advance(120ms);
  const double midway = view_.scrollOffset();
  EXPECT_GT(midway, 0);
  EXPECT_TRUE(view_.isAnimating());
  clock_.advance(200ms);
  EXPECT_FALSE(view_.isAnimating());
  const auto rect = view_.rowRect(u"row-400"_s);
  ASSERT_TRUE(rect.has_value());
  EXPECT_NEAR(300 - rect->bottom(), 0.3 * (300 - rect->height()), 0.5);

  view_.animateToOffset(0, 280ms);
  clock_.advance(300ms);
  EXPECT_EQ(view_.scrollOffset(), 0);
}

TEST_F(VirtualListViewTest, EnsureVisibleLeavesARowInViewAlone) {
  show(makeRows(100), false);
  const double before = view_.scrollOffset();
  EXPECT_TRUE(view_.ensureVisible(u"row-2"_s, 0.5));
  EXPECT_EQ(view_.scrollOffset(), before);
  EXPECT_TRUE(view_.ensureVisible(u"row-60"_s, 0));
  EXPECT_EQ(view_.rowRect(u"row-60"_s)->top(), 0);
}

TEST_F(VirtualListViewTest, NextLayoutCompletesAfterTheLayoutPass) {
  show(makeRows(10), false);
  auto layout = view_.nextLayout();
  EXPECT_FALSE(layout.isReady());
  rows_.insert(0, makeRows(1, u"late-"_s));
  foundation::testing::settleUi();
  EXPECT_TRUE(layout.isReady());
  EXPECT_TRUE(view_.rowRect(u"late-0"_s).has_value());
}

TEST_F(VirtualListViewTest, OnlyRowsInViewAreMeasuredAndPainted) {
  show(makeRows(10000), false);
  rows_.measured.clear();
  rows_.painted.clear();
  view_.viewport()->repaint();
  const QStringList inView = view_.visibleKeys();
  // Rows 20, 30, 40, 50, 60, 20, 30, 40 high end at 290; the ninth starts inside the 300 pixels.
  EXPECT_EQ(inView.size(), 9);
  EXPECT_EQ(rows_.painted, inView);
  EXPECT_TRUE(rows_.measured.isEmpty()) << "measured again: " << rows_.measured.join(u' ').toStdString();

  QTest::keyClick(&view_, Qt::Key_PageDown);
  view_.viewport()->repaint();
  EXPECT_LE(rows_.measured.size(), 12) << rows_.measured.join(u' ').toStdString();
  for (const auto& key : rows_.measured) EXPECT_FALSE(inView.contains(key)) << key.toStdString();

  view_.setPreloadDistance(300);
  view_.layoutNow();
  EXPECT_LE(rows_.measured.size(), 40) << "the preload band measures about one screen each way";
}

// A repaint of part of the view paints the rows it meets and no other (a new message in one chat of the
// chats list draws that row alone).
TEST_F(VirtualListViewTest, ARepaintOfOneRowsBoxPaintsThatRowAlone) {
  show(makeRows(20), false);
  const QRectF third = *view_.rowRect(u"row-2"_s);
  rows_.painted.clear();
  view_.viewport()->repaint(third.toAlignedRect());
  EXPECT_EQ(rows_.painted, QStringList{u"row-2"_s});

  rows_.painted.clear();
  emit rows_.rowRepaintRequested(u"row-4"_s);
  foundation::testing::settleUi();
  EXPECT_EQ(rows_.painted, QStringList{u"row-4"_s});

  rows_.painted.clear();
  view_.viewport()->repaint(QRect(0, int(third.bottom()) - 2, 10, 4));
  EXPECT_EQ(rows_.painted, (QStringList{u"row-2"_s, u"row-3"_s})) << "a box across two rows paints both";
}

TEST_F(VirtualListViewTest, ReversedListStartsAtTheBottomAndFollowsNewRowsThereOnly) {
  show(makeRows(100), true);
  view_.setPadding(QMarginsF(16, 8, 16, 12));
  const QStringList keys = view_.visibleKeys();
  EXPECT_EQ(keys.last(), u"row-0"_s) << "index 0 is the bottom row";
  EXPECT_EQ(view_.rowRect(u"row-0"_s)->bottom(), 300 - 12);
  EXPECT_EQ(view_.rowRect(u"row-0"_s)->left(), 16);

  // At the bottom a new row shows at once.
  rows_.insert(0, {{u"incoming-1"_s, 30, {}}});
  EXPECT_EQ(view_.rowRect(u"incoming-1"_s)->bottom(), 300 - 12);

  // Scrolled away, the rows in view stay where they are.
  QTest::keyClick(&view_, Qt::Key_PageUp);
  EXPECT_DOUBLE_EQ(view_.scrollOffset(), 0.9 * 300);
  const auto before = placesInView();
  rows_.insert(0, {{u"incoming-2"_s, 30, {}}});
  EXPECT_EQ(placesInView(), before);

  QTest::keyClick(&view_, Qt::Key_Home);
  EXPECT_EQ(view_.scrollOffset(), view_.maxScrollOffset());
  EXPECT_EQ(view_.visibleKeys().first(), u"row-99"_s);
  QTest::keyClick(&view_, Qt::Key_End);
  EXPECT_EQ(view_.scrollOffset(), 0);
  // The arrows walk the rows with the list's row keyboard, from the bottom row up, the view standing still
  // while the row they reach is in view.
  QTest::keyClick(&view_, Qt::Key_Up);
  EXPECT_EQ(view_.keyboardRow(), u"incoming-2"_s);
  QTest::keyClick(&view_, Qt::Key_Up);
  EXPECT_EQ(view_.keyboardRow(), u"incoming-1"_s);
  QTest::keyClick(&view_, Qt::Key_Down);
  EXPECT_EQ(view_.keyboardRow(), u"incoming-2"_s);
  EXPECT_EQ(view_.scrollOffset(), 0);
}

// At either end a wheel turn, or a press on the scroll bar's handle pulled on past the end, moves nothing, and
// the scroll bar, already at its end, tells no scroll: the view still tells that the person moved the list (a
// paged list asks for its next page on it). Rows of whole pixels leave the bar exactly at its end.
TEST_F(VirtualListViewTest, AWheelTurnOrAPressOnTheBarAtEitherEndTellsThatThePersonMovedTheList) {
  struct Case {
    const char* what;
    bool reversed;
    bool atStart;  // the offset at 0 (the bottom of a reversed list, the top of a normal one)
    int wheel;     // the wheel's turn: up is positive; none: the bar's handle is pressed instead
  };
  const Case cases[] = {
      {"up at the top of a reversed list", true, false, 120},
      {"down at the bottom of a reversed list", true, true, -120},
      {"up at the top of a list", false, true, 120},
      {"down at the bottom of a list", false, false, -120},
      {"the bar's handle at the top of a reversed list", true, false, 0},
      {"the bar's handle at the bottom of a list", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The bar is shown for the cases that press it: a hidden bar has no handle to press.
    view_.setVerticalScrollBarPolicy(c.wheel != 0 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    show(makeRows(40), c.reversed);
    view_.jumpToOffset(c.atStart ? 0 : view_.maxScrollOffset());
    foundation::testing::settleUi();
    const double offset = view_.scrollOffset();
    int moves = 0;
    const auto counting = QObject::connect(&view_, &VirtualListView::movedByUser, [&] { ++moves; });
    if (c.wheel != 0) {
      const QPointF at = QRectF(view_.viewport()->rect()).center();
      QWheelEvent wheel(at, view_.viewport()->mapToGlobal(at), QPoint(), QPoint(0, c.wheel), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(view_.viewport(), &wheel);
    } else {
      pressTheBarsHandleOnPastItsEnd(view_.verticalScrollBar());
    }
    foundation::testing::settleUi();
    QObject::disconnect(counting);
    EXPECT_EQ(view_.scrollOffset(), offset) << "the list moved past its end";
    EXPECT_EQ(moves, 1) << "the person's move at the end was not told as such";
  }
}

// Rows of fractional heights leave the list's end between two pixels: the scroll bar still stands at its
// ends exactly when the list does (the pull at the top of a list reads the bar), both ways round, and a bar
// moved to an end takes the list there.
TEST_F(VirtualListViewTest, TheScrollBarIsAtItsEndsExactlyWhenTheListIsAtItsEnds) {
  struct Case {
    const char* what;
    bool reversed;
    bool top;  // the list's top on screen; else its bottom
  };
  const Case cases[] = {
      {"the top of a reversed list", true, true},
      {"the bottom of a reversed list", true, false},
      {"the top of a list", false, true},
      {"the bottom of a list", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QList<CountingRows::Row> rows = makeRows(40);
    // A fifth of a pixel past the last whole one: nearer the pixel before than the one after.
    for (auto& row : rows) row.height += 0.13;
    show(std::move(rows), c.reversed);
    QScrollBar* bar = view_.verticalScrollBar();
    // The offset at 0 is the bottom of a reversed list and the top of a normal one.
    const bool atZero = c.top != c.reversed;
    view_.jumpToOffset(atZero ? 0 : std::numeric_limits<double>::max());
    ASSERT_NE(view_.maxScrollOffset(), std::round(view_.maxScrollOffset())) << "the rows end on a pixel";
    EXPECT_EQ(bar->value(), c.top ? bar->minimum() : bar->maximum())
        << "the bar stands at " << bar->value() << " of " << bar->minimum() << ".." << bar->maximum();
    // A step off the end takes the bar off its end.
    view_.jumpToOffset(view_.scrollOffset() + (atZero ? 5.5 : -5.5));
    EXPECT_NE(bar->value(), c.top ? bar->minimum() : bar->maximum())
        << "the bar is at its end off the list's";
    bar->setValue(c.top ? bar->minimum() : bar->maximum());
    const double end = atZero ? 0 : view_.maxScrollOffset();
    EXPECT_EQ(view_.scrollOffset(), end) << "the bar at its end left the list short of its end";
  }
}

TEST_F(VirtualListViewTest, DraggingOverThreeRowsCopiesThreeLinesTopToBottom) {
  show(makeRows(20), true);
  // Reversed: row-2 is above row-1, above row-0.
  const QRectF top = *view_.rowRect(u"row-2"_s);
  const QRectF bottom = *view_.rowRect(u"row-0"_s);
  const QPointF from(top.left() + 50, top.center().y());      // after "text "
  const QPointF to(bottom.left() + 60, bottom.center().y());  // before "f row-0"

  mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
  mouse(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton, Qt::NoButton);
  mouse(QEvent::MouseMove, to, Qt::LeftButton, Qt::NoButton);
  mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
  QTest::keyClick(&view_, Qt::Key_C, Qt::ControlModifier);

  EXPECT_EQ(clipboard_->text, u"of row-2\ntext of row-1\ntext o"_s);
  rows_.selections.clear();
  view_.viewport()->repaint();
  EXPECT_EQ(rows_.selections.value(u"row-1"_s), std::pair(0, 13));
  EXPECT_EQ(rows_.selections.value(u"row-3"_s), std::nullopt);

  // Rows added below keep the selection on its rows.
  rows_.insert(0, makeRows(3, u"new-"_s));
  EXPECT_EQ(view_.selectedText(), u"of row-2\ntext of row-1\ntext o"_s);
  // A click clears it.
  mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, from, Qt::NoButton);
  EXPECT_EQ(view_.selectedText(), QString());
}

TEST_F(VirtualListViewTest, ClicksReportTheRowAndThePartUnderThePointer) {
  show(makeRows(20), false);
  QStringList clicks;
  QObject::connect(&view_, &VirtualListView::rowClicked,
                   [&](const QString& key, const QString& part) { clicks.append(key + u'/' + part); });
  QObject::connect(&view_, &VirtualListView::rowContextMenuRequested,
                   [&](const QString& key, const QString& part, QPoint) {
                     clicks.append(u"menu:"_s + key + u'/' + part);
                   });
  const QRectF second = *view_.rowRect(u"row-1"_s);
  QTest::mouseClick(view_.viewport(), Qt::LeftButton, {},
                    QPointF(second.left() + 5, second.center().y()).toPoint());
  QTest::mouseClick(view_.viewport(), Qt::LeftButton, {},
                    QPointF(second.left() + 80, second.center().y()).toPoint());
  QTest::mousePress(view_.viewport(), Qt::RightButton, {},
                    QPointF(second.left() + 80, second.center().y()).toPoint());
  QTest::mouseRelease(view_.viewport(), Qt::RightButton, {},
                      QPointF(second.left() + 80, second.center().y()).toPoint());
  EXPECT_EQ(clicks, (QStringList{u"row-1/avatar"_s, u"row-1/"_s, u"menu:row-1/"_s}));
}

// A model that breaks its promises, to show the tester finds each.
class BrokenRows : public ListRowModel {
 public:
  int rowCount() const override { return int(keys.size()); }
  QString rowKey(int index) const override { return keys[index]; }
  std::optional<int> indexOfKey(const QString& key) const override {
    const int index = int(keys.indexOf(key));
    return index < 0 ? std::nullopt : std::optional(index);
  }
  double measure(int, double, const QWidget*) const override { return 10; }
  void paint(int, QPainter&, const ListRowPaint&) const override {}
  void announceInserted(int first, int count) { emit rowsInserted(first, count); }

  QStringList keys;
};

// Rows that all have one height; it counts the keys and measurements asked of it.
class UniformRows : public ListRowModel {
 public:
  int rowCount() const override { return count; }
  QString rowKey(int index) const override {
    ++keysAsked;
    return u"u-"_s + QString::number(first + index);
  }
  std::optional<int> indexOfKey(const QString& key) const override {
    const int n = key.mid(2).toInt() - first;
    return n >= 0 && n < count ? std::optional(n) : std::nullopt;
  }
  std::optional<double> uniformRowHeight() const override { return 30; }
  double measure(int, double, const QWidget*) const override {
    ++measured;
    return 30;
  }
  void paint(int, QPainter&, const ListRowPaint&) const override {}
  void reset(int newFirst, int newCount) {
    first = newFirst;
    count = newCount;
    emit modelReset();
  }

  int first = 0;
  int count = 0;
  mutable int keysAsked = 0;
  mutable int measured = 0;
};

// A search keystroke over a long list resets its rows: with rows of one height that costs no look-up per row,
// and the list still keeps its place by the row at its top.
TEST(VirtualListViewUniformTest, AResetOfRowsOfOneHeightAsksNothingPerRowAndKeepsThePlace) {
  foundation::FakeClock clock;
  VirtualListView view;
  setWidgetClock(&view, &clock);
  view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view.resize(240, 300);
  UniformRows rows;
  view.setModel(&rows);
  view.show();
  rows.reset(0, 10000);
  view.layoutNow();
  EXPECT_LT(rows.keysAsked, 50) << "only the rows in view are named";
  EXPECT_EQ(rows.measured, 0);
  EXPECT_DOUBLE_EQ(view.maxScrollOffset(), 10000 * 30.0 - view.viewport()->height());

  ASSERT_TRUE(view.jumpTo(u"u-5000"_s));
  EXPECT_EQ(view.visibleKeys().front(), u"u-5000"_s);
  rows.keysAsked = 0;
  rows.reset(2000, 8000);  // the rows before it are gone
  view.layoutNow();
  EXPECT_LT(rows.keysAsked, 50);
  EXPECT_EQ(view.visibleKeys().front(), u"u-5000"_s);
  EXPECT_EQ(view.rowRect(u"u-5000"_s)->top(), 0);
  view.setModel(nullptr);
}

TEST(ListModelTesterTest, ReportsCountsAndKeysThatDisagreeWithTheSignals) {
  BrokenRows rows;
  ListModelTester tester(&rows);
  rows.keys = {u"a"_s, u"b"_s};
  rows.announceInserted(0, 2);
  EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join(u'\n').toStdString();

  rows.keys.append(u"c"_s);
  rows.announceInserted(0, 2);  // one row came, two announced
  rows.keys.append(u"a"_s);
  rows.announceInserted(3, 1);  // a key used twice
  rows.announceInserted(9, 1);  // past the end
  const QString failures = tester.failures().join(u'\n');
  EXPECT_TRUE(failures.contains(u"after rowsInserted(0, 2): rowCount is 3, the signal implies 4"_s))
      << failures.toStdString();
  EXPECT_TRUE(failures.contains(u"key \"a\" is used twice"_s)) << failures.toStdString();
  EXPECT_TRUE(failures.contains(u"after rowsInserted(9, 1): the range lies outside"_s))
      << failures.toStdString();
}

}  // namespace
}  // namespace halvoren
