#include "app/core/motion/pressable.h"

#include "app/core/motion/edge_haptic_scroll_listener.h"
#include "app/core/motion/widget_clock.h"

#include "foundation/async/fake_clock.h"

#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace halvoren {
namespace {

class PressableTest : public ::testing::Test {
 protected:
  PressableTest() {
    setWidgetClock(&window_, &clock_);
    host_ = new QWidget(&window_);
    host_->resize(100, 40);
  }

  foundation::FakeClock clock_;
  QWidget window_;
  QWidget* host_;
};

TEST_F(PressableTest, PressShrinksIn90msAndReleaseReturnsIn220ms) {
  Pressable press(host_, PressEffect::shrink, PressHaptic::light);
  QList<PressHaptic> ticks;
  press.setHapticRequester([&](PressHaptic kind) { ticks.append(kind); });

  QTest::mousePress(host_, Qt::LeftButton);
  clock_.advance(45ms);
  EXPECT_GT(press.scale(), 0.97);
  EXPECT_LT(press.scale(), 1.0);
  clock_.advance(45ms);
  EXPECT_DOUBLE_EQ(press.scale(), 0.97);
  EXPECT_EQ(ticks, QList<PressHaptic>{PressHaptic::light});

  QTest::mouseRelease(host_, Qt::LeftButton);
  clock_.advance(219ms);
  EXPECT_NE(press.scale(), 1.0);
  clock_.advance(1ms);
  EXPECT_DOUBLE_EQ(press.scale(), 1.0);
}

TEST_F(PressableTest, ReleaseMidPressReversesFromWhereTheAnimationStands) {
  Pressable press(host_, PressEffect::shrink, PressHaptic::none);
  press.press();
  clock_.advance(45ms);  // half way in
  press.release();
  // Half of the 220 ms release remains.
  clock_.advance(109ms);
  EXPECT_NE(press.scale(), 1.0);
  clock_.advance(1ms);
  EXPECT_DOUBLE_EQ(press.scale(), 1.0);
}

TEST_F(PressableTest, DisabledPressableNeitherScalesNorAsksForAHapticTick) {
  Pressable press(host_, PressEffect::shrink, PressHaptic::selection);
  press.setEnabled(false);
  int ticks = 0;
  press.setHapticRequester([&](PressHaptic) { ++ticks; });
  QTest::mousePress(host_, Qt::LeftButton);
  clock_.advance(90ms);
  EXPECT_DOUBLE_EQ(press.scale(), 1.0);
  QTest::mouseRelease(host_, Qt::LeftButton);
  clock_.advance(220ms);
  EXPECT_DOUBLE_EQ(press.scale(), 1.0);
  EXPECT_EQ(ticks, 0);
}

TEST_F(PressableTest, GrowReaches1_18AndOvershootsRestOnRelease) {
  Pressable press(host_, PressEffect::grow, PressHaptic::selection);
  press.press();
  clock_.advance(90ms);
  EXPECT_DOUBLE_EQ(press.scale(), 1.18);
  press.release();
  double lowest = 2.0;
  for (int i = 0; i < 22; ++i) {
    clock_.advance(10ms);
    lowest = std::min(lowest, press.scale());
  }
  EXPECT_LT(lowest, 1.0) << "the release should overshoot slightly past rest";
  EXPECT_DOUBLE_EQ(press.scale(), 1.0);
}

TEST(EdgeHapticScrollListenerTest, TicksOnceAgainstAnEdgeAndAgainAfterLeavingIt) {
  EdgeHapticScrollListener edge;
  int ticks = 0;
  edge.setHapticRequester([&](PressHaptic) { ++ticks; });

  edge.scrollStarted(true);
  edge.overscrolled();
  edge.overscrolled();
  edge.scrolled(-5, 0, 100);
  EXPECT_EQ(ticks, 1) << "moving back and forth beyond the edge ticks once";

  edge.scrolled(40, 0, 100);  // away from both edges: re-armed
  edge.scrolled(101, 0, 100);
  EXPECT_EQ(ticks, 2);
  edge.scrollEnded();

  edge.scrollStarted(false);  // a fling, not a drag
  edge.overscrolled();
  EXPECT_EQ(ticks, 2);
}

}  // namespace
}  // namespace halvoren
