#include "foundation/async/with_timeout.h"
#include "foundation/async/fake_clock.h"

#include "foundation/async/completer.h"
#include "foundation/async/debug_print.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren::foundation {
namespace {

using namespace std::chrono_literals;

class Boom : public Error {
 public:
  using Error::Error;
};

QCoro::Task<int> valueAfter(Clock& clock, Duration d, int value) {
  co_await clock.delay(d);
  co_return value;
}

QCoro::Task<int> errorAfter(Clock& clock, Duration d) {
  co_await clock.delay(d);
  throw Boom(QStringLiteral("late failure"));
}

TEST(WithTimeoutTest, ValueBeforeTheDeadlineIsReturned) {
  FakeClock clock;
  const int value =
      testing::runAsync(clock, [&] { return withTimeout(clock, valueAfter(clock, 1s, 7), 5s); });
  EXPECT_EQ(value, 7);
  EXPECT_EQ(clock.pendingTimerCount(), 0) << "the deadline timer must be cancelled";
}

TEST(WithTimeoutTest, ValueAfterTheDeadlineTakesTheFallbackAndIsDroppedLater) {
  FakeClock clock;
  DebugPrintCapture printed;
  const int value = testing::runAsync(
      clock, [&] { return withTimeout(clock, valueAfter(clock, 30s, 7), 20s, [] { return -1; }); });
  EXPECT_EQ(value, -1);
  EXPECT_EQ(clock.elapsed(), 20s);
  clock.advance(20s);  // the late value arrives and must go nowhere
  EXPECT_TRUE(printed.lines().isEmpty());
}

TEST(WithTimeoutTest, DeadlineWithoutFallbackThrowsTimeoutError) {
  FakeClock clock;
  EXPECT_THROW(testing::runAsync(clock, [&] { return withTimeout(clock, valueAfter(clock, 30s, 7), 10s); }),
               TimeoutError);
  clock.advance(20s);  // the work goes on after the deadline; let it end before the clock does
  EXPECT_EQ(clock.pendingTimerCount(), 0);
}

TEST(WithTimeoutTest, LateErrorIsNeitherReportedNorFatal) {
  FakeClock clock;
  DebugPrintCapture printed;
  const int value = testing::runAsync(
      clock, [&] { return withTimeout(clock, errorAfter(clock, 30s), 10s, [] { return 0; }); });
  EXPECT_EQ(value, 0);
  clock.advance(1min);
  EXPECT_TRUE(printed.lines().isEmpty());
}

TEST(WithTimeoutTest, ErrorBeforeTheDeadlinePropagatesEvenWithAFallback) {
  FakeClock clock;
  EXPECT_THROW(testing::runAsync(
                   clock, [&] { return withTimeout(clock, errorAfter(clock, 1s), 10s, [] { return 0; }); }),
               Boom);
}

TEST(WithTimeoutTest, WorkIsNotCancelledByTheDeadline) {
  FakeClock clock;
  Completer<> finished;
  auto work = [&]() -> QCoro::Task<> {
    co_await clock.delay(30s);
    finished.complete();
  };
  auto wait = [&]() -> QCoro::Task<bool> {
    bool timedOut = false;
    co_await withTimeout(clock, work(), 5s, [&] { timedOut = true; });
    co_return timedOut;
  };
  EXPECT_TRUE(testing::runAsync(clock, wait));
  EXPECT_FALSE(finished.isCompleted());
  clock.advance(30s);
  EXPECT_TRUE(finished.isCompleted());
}

}  // namespace
}  // namespace halvoren::foundation
