// ctest-label: realtime (the system clock's timers run on real time)
#include "foundation/async/clock.h"

#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren::foundation {
namespace {

using namespace std::chrono_literals;

// The real clock's plumbing (QTimer underneath); behaviour over time is tested with FakeClock.
TEST(SystemClockTest, DelayResumesAndCancelledTimersStaySilent) {
  SystemClock clock;
  int cancelledFired = 0;
  auto cancelled = clock.singleShot(0ms, [&] { ++cancelledFired; });
  cancelled.cancel();
  int selfCancelling = 0;
  Timer periodic;
  periodic = clock.periodic(1ms, [&] {
    ++selfCancelling;
    periodic = Timer();  // destroying a timer from its own callback must be safe
  });
  auto wait = [&]() -> QCoro::Task<> { co_await clock.delay(0ms); };
  testing::runAsync(wait);
  EXPECT_TRUE(testing::spinUntil([&] { return selfCancelling > 0; }, 5s));
  EXPECT_EQ(cancelledFired, 0);
  EXPECT_EQ(selfCancelling, 1);
  EXPECT_TRUE(clock.now().isUtc());
}

// A delay beyond QTimer's int milliseconds (here 30 days, a token lifetime a server may announce) must keep
// the timer waiting, not wrap to a negative interval that leaves it stopped or fires it at once.
TEST(SystemClockTest, DelayLongerThanAQTimerCanCountStaysPending) {
  SystemClock clock;
  int fired = 0;
  auto timer = clock.singleShot(std::chrono::hours(24 * 30), [&] { ++fired; });
  auto settled = clock.singleShot(0ms, [] {});
  EXPECT_TRUE(testing::spinUntil([&] { return !settled.isActive(); }, 5s));
  EXPECT_TRUE(timer.isActive());
  EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace halvoren::foundation
