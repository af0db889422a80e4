#include "app/core/ui/list/pull_to_refresh.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/list/pull_to_refresh_indicator.h"

#include "foundation/async/completer.h"
#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/settle_ui.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPointingDevice>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

namespace halvoren {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// One wheel event: a touchpad's pixels (with its phase) or a mouse wheel's notches (no phase). Positive
// values scroll towards the top.
struct Wheel {
  Qt::ScrollPhase phase = Qt::NoScrollPhase;
  int pixels = 0;
  int notches = 0;
};

// A window with a field outside the control (inside the F5 scope) and, in the control, a scrolling page three
// times as tall as its viewport. Each refresh waits for the test to complete it.
class PullToRefreshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setTheme(&window_, HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    auto* column = new QVBoxLayout(&window_);
    column->setContentsMargins(0, 0, 0, 0);
    field_ = new QLineEdit(&window_);
    column->addWidget(field_);
    pull_ = new PullToRefresh(&window_);
    // The page's scrolling area joins the body after the body joined the control, as a screen's pages do.
    auto* body = new QWidget;
    pull_->setBody(body);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    area_ = new QScrollArea(body);
    bodyColumn->addWidget(area_);
    auto* page = new QWidget;
    page->setFixedSize(280, 1200);
    area_->setWidget(page);
    pull_->setTopInset(20);
    pull_->setShortcutScope(&window_);
    pull_->setOnRefresh([this]() -> QCoro::Task<> {
      ++refreshes_;
      if (failNext_) {
        failNext_ = false;
        throw std::runtime_error("offline");
      }
      const foundation::Completer<> done = done_;
      co_await done.future();
    });
    QObject::connect(pull_, &PullToRefresh::refreshingChanged,
                     [this](bool refreshing) { states_.append(refreshing); });
    column->addWidget(pull_, 1);
    window_.resize(300, 440);
    window_.show();
    foundation::testing::settleUi(clock_);
  }

  void wheel(const Wheel& w) {
    QWidget* viewport = area_->viewport();
    const QPointF at(140, 100);
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(0, w.pixels), QPoint(0, w.notches * 120),
                      Qt::NoButton, Qt::NoModifier, w.phase, false);
    QApplication::sendEvent(viewport, &event);
  }
  void wheels(const QList<Wheel>& list) {
    for (const Wheel& w : list) wheel(w);
  }
  void finishRefresh() {
    done_.complete();
    done_ = {};
    foundation::testing::settleUi(clock_);
  }
  bool indicatorShown() const {
    const auto* indicator = pull_->findChild<PullToRefreshIndicator*>(u"pull-to-refresh-indicator"_s);
    return indicator != nullptr && indicator->isVisible();
  }

  foundation::FakeClock clock_;
  QWidget window_;
  QLineEdit* field_ = nullptr;
  PullToRefresh* pull_ = nullptr;
  QScrollArea* area_ = nullptr;
  int refreshes_ = 0;
  bool failNext_ = false;
  foundation::Completer<> done_;
  QList<bool> states_;
};

TEST_F(PullToRefreshTest, TheWheelsPhasesDecideWhenAPullIsLetGo) {
  struct Case {
    const char* name;
    QList<Wheel> events;
    bool refreshesAtOnce;
    bool refreshesAfterThePause;
  };
  const QList<Case> cases = {
      {"a mouse wheel, three notches: let go after the pause",
       {{.notches = 1}, {.notches = 1}, {.notches = 1}},
       false,
       true},
      {"a mouse wheel, one notch: not far enough", {{.notches = 1}}, false, false},
      {"a touchpad past the threshold, then its end",
       {{Qt::ScrollBegin}, {Qt::ScrollUpdate, 60}, {Qt::ScrollUpdate, 80}, {Qt::ScrollEnd}},
       true,
       true},
      {"a touchpad past the threshold and back below it",
       {{Qt::ScrollBegin}, {Qt::ScrollUpdate, 140}, {Qt::ScrollUpdate, -60}, {Qt::ScrollEnd}},
       false,
       false},
      {"a touchpad past the threshold: its momentum lets go",
       {{Qt::ScrollBegin}, {Qt::ScrollUpdate, 140}, {Qt::ScrollMomentum, 40}, {Qt::ScrollMomentum, 20}},
       true,
       true},
      {"momentum alone never pulls",
       {{Qt::ScrollBegin}, {Qt::ScrollMomentum, 200}, {Qt::ScrollMomentum, 200}, {Qt::ScrollEnd}},
       false,
       false},
      {"a touchpad that never ends is let go after a longer pause",
       {{Qt::ScrollBegin}, {Qt::ScrollUpdate, 140}},
       false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    refreshes_ = 0;
    wheels(c.events);
    EXPECT_EQ(refreshes_, c.refreshesAtOnce ? 1 : 0);
    clock_.advance(249ms);
    EXPECT_EQ(refreshes_, c.refreshesAtOnce ? 1 : 0);
    clock_.advance(2s);
    EXPECT_EQ(refreshes_, c.refreshesAfterThePause ? 1 : 0);
    EXPECT_EQ(pull_->isRefreshing(), c.refreshesAfterThePause);
    if (pull_->isRefreshing()) finishRefresh();
    clock_.advance(1s);
    EXPECT_EQ(pull_->pullDistance(), 0);
    EXPECT_FALSE(indicatorShown());
    EXPECT_EQ(area_->verticalScrollBar()->value(), 0) << "a pull scrolled the page";
  }
}

TEST_F(PullToRefreshTest, PullsOnlyOnceThePageStandsAtItsTop) {
  area_->verticalScrollBar()->setValue(100);
  wheel({.notches = 1});
  EXPECT_LT(area_->verticalScrollBar()->value(), 100);
  EXPECT_EQ(pull_->pullDistance(), 0);
  for (int i = 0; i < 20 && area_->verticalScrollBar()->value() > 0; ++i) wheel({.notches = 1});
  ASSERT_EQ(area_->verticalScrollBar()->value(), 0);
  EXPECT_EQ(pull_->pullDistance(), 0);
  wheels({{.notches = 1}, {.notches = 1}});
  EXPECT_GT(pull_->pullDistance(), 0);
  EXPECT_TRUE(indicatorShown());
  // Back down: first the indicator goes in, then the page scrolls again.
  wheels({{.notches = -1}, {.notches = -1}});
  EXPECT_EQ(pull_->pullDistance(), 0);
  EXPECT_EQ(area_->verticalScrollBar()->value(), 0);
  wheel({.notches = -1});
  EXPECT_GT(area_->verticalScrollBar()->value(), 0);
  clock_.advance(1s);
  EXPECT_EQ(refreshes_, 0);
}

TEST_F(PullToRefreshTest, TheIndicatorStaysUntilTheRefreshCompletesAndASecondPullIsIgnored) {
  wheels({{Qt::ScrollBegin}, {Qt::ScrollUpdate, 200}, {Qt::ScrollEnd}});
  ASSERT_EQ(refreshes_, 1);
  EXPECT_TRUE(pull_->isRefreshing());
  EXPECT_EQ(pull_->pullDistance(), PullToRefresh::kThreshold);
  clock_.advance(30s);
  EXPECT_TRUE(indicatorShown());
  EXPECT_TRUE(pull_->isRefreshing());

  // While it runs, neither another pull nor F5 starts a second one, and the indicator stays where it waits.
  wheels({{Qt::ScrollBegin}, {Qt::ScrollUpdate, 200}, {Qt::ScrollEnd}});
  field_->setFocus();
  QTest::keyClick(field_, Qt::Key_F5);
  clock_.advance(1s);
  EXPECT_EQ(refreshes_, 1);
  EXPECT_EQ(pull_->pullDistance(), PullToRefresh::kThreshold);

  finishRefresh();
  EXPECT_FALSE(pull_->isRefreshing());
  clock_.advance(199ms);
  EXPECT_TRUE(indicatorShown()) << "the indicator goes in over a moment";
  clock_.advance(1ms);
  EXPECT_FALSE(indicatorShown());
  EXPECT_EQ(states_, (QList<bool>{true, false}));

  // F5 from a field of the screen outside the control: the same refresh, with the indicator.
  QTest::keyClick(field_, Qt::Key_F5);
  EXPECT_EQ(refreshes_, 2);
  EXPECT_TRUE(indicatorShown());
  finishRefresh();
  EXPECT_FALSE(pull_->isRefreshing());
}

TEST_F(PullToRefreshTest, AFailedRefreshEndsTheIndicator) {
  failNext_ = true;
  pull_->refresh();
  foundation::testing::settleUi(clock_);
  EXPECT_EQ(refreshes_, 1);
  EXPECT_FALSE(pull_->isRefreshing());
  clock_.advance(1s);
  EXPECT_FALSE(indicatorShown());
  pull_->refresh();
  EXPECT_EQ(refreshes_, 2);
  EXPECT_TRUE(pull_->isRefreshing());
  finishRefresh();
}

TEST_F(PullToRefreshTest, ATouchScreensDragPullsAndAMouseDragDoesNot) {
  const QPointingDevice touch(u"touch"_s, 7, QInputDevice::DeviceType::TouchScreen,
                              QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 1, 0);
  const auto drag = [this](const QPointingDevice* device, int toY) {
    QWidget* viewport = area_->viewport();
    const auto send = [&](QEvent::Type type, int y, Qt::MouseButtons buttons) {
      const QPointF at(140, y);
      QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier, device);
      QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, 40, Qt::LeftButton);
    for (int y = 40; y <= toY; y += 20) send(QEvent::MouseMove, y, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, toY, Qt::NoButton);
  };
  drag(QPointingDevice::primaryPointingDevice(), 340);
  EXPECT_EQ(pull_->pullDistance(), 0);
  EXPECT_EQ(refreshes_, 0);
  // A short touch drag shows the indicator and lets it go back; a long one refreshes on release.
  drag(&touch, 100);
  EXPECT_EQ(refreshes_, 0);
  clock_.advance(1s);
  EXPECT_EQ(pull_->pullDistance(), 0);
  drag(&touch, 340);
  EXPECT_EQ(refreshes_, 1);
  EXPECT_TRUE(indicatorShown());
  finishRefresh();
}

TEST_F(PullToRefreshTest, ABodyThatDoesNotScrollCanBePulledAndTheIndicatorComesOutBelowTheInset) {
  auto* plain = new QWidget;
  pull_->setBody(plain);
  foundation::testing::settleUi(clock_);
  for (int i = 0; i < 3; ++i) {
    const QPointF at(140, 100);
    QWheelEvent event(at, plain->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(plain, &event);
  }
  const auto* indicator = pull_->findChild<PullToRefreshIndicator*>(u"pull-to-refresh-indicator"_s);
  ASSERT_TRUE(indicatorShown());
  // Pulled 72 of the 64 needed: its bottom edge stands that far below the inset of 20.
  EXPECT_EQ(indicator->mapTo(pull_, QPoint(0, indicator->height())).y(), 20 + 72);
  clock_.advance(250ms);
  EXPECT_EQ(refreshes_, 1);
  EXPECT_EQ(indicator->mapTo(pull_, QPoint(0, indicator->height())).y(), 20 + 64);
  finishRefresh();
}

TEST_F(PullToRefreshTest, ANestedControlAnswersForItsOwnAreaAlone) {
  // The outer body: a field above a tab with a pull-to-refresh of its own, around its own scrolling page,
  // built after the body joined the outer control.
  auto* body = new QWidget;
  pull_->setBody(body);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  auto* innerField = new QLineEdit(body);
  column->addWidget(innerField);
  auto* tab = new QWidget(body);
  column->addWidget(tab, 1);
  auto* tabColumn = new QVBoxLayout(tab);
  tabColumn->setContentsMargins(0, 0, 0, 0);
  auto* inner = new PullToRefresh(tab);
  tabColumn->addWidget(inner);
  auto* innerArea = new QScrollArea;
  auto* page = new QWidget;
  page->setFixedSize(280, 1200);
  innerArea->setWidget(page);
  inner->setBody(innerArea);
  inner->setShortcutScope(tab);
  int innerRefreshes = 0;
  inner->setOnRefresh([&innerRefreshes, this]() -> QCoro::Task<> {
    ++innerRefreshes;
    const foundation::Completer<> done = done_;
    co_await done.future();
  });
  foundation::testing::settleUi(clock_);

  const auto wheelAt = [](QWidget* receiver, QPoint at) {
    QWheelEvent event(at, receiver->mapToGlobal(at), QPoint(0, 200), QPoint(0, 200), Qt::NoButton,
                      Qt::NoModifier, Qt::ScrollUpdate, false);
    QApplication::sendEvent(receiver, &event);
    QWheelEvent end(at, receiver->mapToGlobal(at), QPoint(), QPoint(), Qt::NoButton, Qt::NoModifier,
                    Qt::ScrollEnd, false);
    QApplication::sendEvent(receiver, &end);
  };
  wheelAt(innerArea->viewport(), QPoint(100, 100));
  EXPECT_EQ(innerRefreshes, 1);
  EXPECT_EQ(refreshes_, 0);
  // While the inner one refreshes, what it lets through to the outer body stays unpulled there too.
  wheelAt(body, tab->mapTo(body, QPoint(100, 100)));
  EXPECT_EQ(refreshes_, 0);
  EXPECT_EQ(pull_->pullDistance(), 0);
  // F5 goes to the control whose scope holds the focus: the inner one (busy: ignored) for the tab, the outer
  // one elsewhere in its scope.
  page->setFocusPolicy(Qt::StrongFocus);
  page->setFocus();
  QTest::keyClick(page, Qt::Key_F5);
  EXPECT_EQ(innerRefreshes, 1);
  EXPECT_EQ(refreshes_, 0);
  innerField->setFocus();
  QTest::keyClick(innerField, Qt::Key_F5);
  EXPECT_EQ(refreshes_, 1);
  finishRefresh();
  EXPECT_FALSE(inner->isRefreshing());
  EXPECT_FALSE(pull_->isRefreshing());
}

}  // namespace
}  // namespace halvoren
