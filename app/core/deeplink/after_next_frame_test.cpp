// ctest-label: realtime (waits for the offscreen window to be exposed)
#include "app/core/deeplink/after_next_frame.h"

#include "foundation/async/fake_clock.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QWidget>

using namespace std::chrono_literals;

namespace halvoren {
namespace {

class CountingWidget : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

// The frame a change asked for is drawn before the callback, however the event queue orders Qt's low-priority
// update request against the timer; a cancelled wait runs nothing.
TEST(AfterNextFrameTest, TheCallbackRunsOnceTheChangeIsPainted) {
  CountingWidget window;
  window.resize(120, 80);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  foundation::FakeClock clock;
  const int before = window.paints;
  window.update();
  int paintsSeen = -1;
  foundation::Timer wait = afterNextFrame(clock, [&] { paintsSeen = window.paints; });
  EXPECT_EQ(paintsSeen, -1) << "never inside the call";
  clock.advance(0ms);
  EXPECT_GT(paintsSeen, before);

  bool ran = false;
  foundation::Timer cancelled = afterNextFrame(clock, [&] { ran = true; });
  cancelled = foundation::Timer();
  clock.advance(0ms);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace halvoren
