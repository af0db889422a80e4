#include "foundation/async/fake_clock.h"

#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <vector>

namespace halvoren::foundation {
namespace {

using namespace std::chrono_literals;

TEST(FakeClockTest, OneAdvanceFiresTimersInTimeOrder) {
  FakeClock clock;
  std::vector<int> fired;
  std::vector<Timer> timers;
  for (int seconds : {30, 10, 20}) {
    timers.push_back(
        clock.singleShot(std::chrono::seconds(seconds), [&fired, seconds] { fired.push_back(seconds); }));
  }
  clock.advance(29s);
  EXPECT_EQ(fired, (std::vector<int>{10, 20}));
  clock.advance(1s);
  EXPECT_EQ(fired, (std::vector<int>{10, 20, 30}));
}

TEST(FakeClockTest, TimersDueAtTheSameInstantFireInCreationOrder) {
  FakeClock clock;
  std::vector<char> fired;
  auto b = clock.singleShot(5s, [&] { fired.push_back('b'); });
  auto a = clock.singleShot(5s, [&] { fired.push_back('a'); });
  clock.advance(5s);
  EXPECT_EQ(fired, (std::vector<char>{'b', 'a'}));
}

TEST(FakeClockTest, PeriodicTimerFiresOncePerElapsedPeriod) {
  FakeClock clock;
  int ticks = 0;
  auto timer = clock.periodic(10s, [&] { ++ticks; });
  clock.advance(35s);
  EXPECT_EQ(ticks, 3);
  timer.cancel();
  clock.advance(100s);
  EXPECT_EQ(ticks, 3);
}

TEST(FakeClockTest, NowMovesWithVirtualTimeAndCallbacksSeeTheirOwnInstant) {
  const auto start = DateTime::utc(2026, 3, 1, 12);
  FakeClock clock(start);
  DateTime seenInCallback;
  auto timer = clock.singleShot(90s, [&] { seenInCallback = clock.now(); });
  clock.advance(10min);
  EXPECT_EQ(seenInCallback, DateTime::utc(2026, 3, 1, 12, 1, 30));
  EXPECT_EQ(clock.now(), DateTime::utc(2026, 3, 1, 12, 10));
  EXPECT_EQ(clock.elapsed(), 10min);
}

TEST(FakeClockTest, CancelledOrDestroyedTimersNeverFire) {
  FakeClock clock;
  int fired = 0;
  auto cancelled = clock.singleShot(1s, [&] { ++fired; });
  cancelled.cancel();
  {
    auto destroyed = clock.singleShot(1s, [&] { ++fired; });
  }
  clock.advance(5s);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(clock.pendingTimerCount(), 0);
}

TEST(FakeClockTest, TimerScheduledFromACallbackFiresInTheSameAdvanceWhenDue) {
  FakeClock clock;
  std::vector<int> fired;
  Timer second;
  auto first = clock.singleShot(1s, [&] {
    fired.push_back(1);
    second = clock.singleShot(2s, [&] { fired.push_back(3); });
  });
  clock.advance(3s);
  EXPECT_EQ(fired, (std::vector<int>{1, 3}));
}

TEST(FakeClockTest, DelayResumesTheCoroutineAtItsDeadline) {
  FakeClock clock;
  std::vector<qint64> resumedAt;
  auto waiter = [&]() -> QCoro::Task<> {
    co_await clock.delay(2s);
    resumedAt.push_back(clock.elapsed().count());
    co_await clock.delay(3s);
    resumedAt.push_back(clock.elapsed().count());
  };
  testing::runAsync(clock, waiter);
  EXPECT_EQ(resumedAt, (std::vector<qint64>{2000, 5000}));
}

}  // namespace
}  // namespace halvoren::foundation
