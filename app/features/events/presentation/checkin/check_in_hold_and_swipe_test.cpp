// The verdict card's swipe: the card follows the drag down; past 30 % of its height it slides on out in its
// share of 180 ms and only then dismisses; lifted short of that it slides back into place.
#include "app/features/events/presentation/checkin/check_in_hold_and_swipe.h"

#include "app/core/motion/widget_clock.h"

#include "foundation/async/fake_clock.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace std::chrono_literals;

class CheckInHoldAndSwipeTest : public ::testing::Test {
 protected:
  CheckInHoldAndSwipeTest() {
    setWidgetClock(&window_, &clock_);
    window_.resize(400, 600);
    card_ = new QWidget;
    panel_ = new CheckInHoldAndSwipe(
        {.onRelease = [this] { ++released_; }, .onDismiss = [this] { ++dismissed_; }}, card_, &window_);
    panel_->setGeometry(0, 400, 400, 200);
    window_.show();
  }
  ~CheckInHoldAndSwipeTest() override {
    // Leaves the test library with no button held.
    if (held_) QTest::mouseRelease(panel_, Qt::LeftButton, {}, QPoint(200, 20));
  }
  void press() {
    QTest::mousePress(panel_, Qt::LeftButton, {}, QPoint(200, 20));
    held_ = true;
  }
  void dragTo(int y) { QTest::mouseMove(panel_, QPoint(200, y)); }
  void release(int y) {
    QTest::mouseRelease(panel_, Qt::LeftButton, {}, QPoint(200, y));
    held_ = false;
  }

  foundation::FakeClock clock_;
  QWidget window_;
  QWidget* card_;
  CheckInHoldAndSwipe* panel_;
  int released_ = 0;
  int dismissed_ = 0;
  bool held_ = false;
};

TEST_F(CheckInHoldAndSwipeTest, PastThirtyPercentTheCardSlidesOutAndThenDismisses) {
  EXPECT_EQ(card_->geometry(), QRect(0, 0, 400, 200));
  press();
  dragTo(60);
  EXPECT_EQ(card_->y(), 40) << "the card follows the drag";
  dragTo(10);
  EXPECT_EQ(card_->y(), 0) << "never above its place";
  dragTo(90);  // 70 px down, past 30 % of 200
  EXPECT_EQ(card_->y(), 70);
  EXPECT_EQ(dismissed_, 0) << "not before it is gone";

  // The rest of the way, 65 % of it, takes 65 % of 180 ms: 117 ms.
  clock_.advance(112ms);
  EXPECT_GT(card_->y(), 180);
  EXPECT_LT(card_->y(), 200);
  EXPECT_EQ(dismissed_, 0);
  clock_.advance(5ms);
  EXPECT_EQ(card_->y(), 200);
  EXPECT_DOUBLE_EQ(panel_->slide(), 1.0);
  EXPECT_EQ(dismissed_, 1);
  release(90);
  EXPECT_EQ(dismissed_, 1);
}

TEST_F(CheckInHoldAndSwipeTest, LiftedShortTheCardSlidesBackInItsShareOf180ms) {
  press();
  dragTo(60);  // 20 % down
  release(60);
  EXPECT_EQ(released_, 1);
  EXPECT_EQ(card_->y(), 40) << "it starts back from where it was let go";
  clock_.advance(16ms);
  EXPECT_LT(card_->y(), 40);
  EXPECT_GT(card_->y(), 0);
  // 20 % of the way back takes 36 ms.
  clock_.advance(20ms);
  EXPECT_EQ(card_->y(), 0);
  EXPECT_DOUBLE_EQ(panel_->slide(), 0.0);
  EXPECT_EQ(dismissed_, 0);
}

}  // namespace
}  // namespace halvoren
