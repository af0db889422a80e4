#include "foundation/async/debounce.h"

#include "foundation/async/fake_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace halvoren::foundation {
namespace {

using namespace std::chrono_literals;

TEST(DebouncerTest, OnlyTheLastCallOfABurstRunsAfterTheQuietPeriod) {
  FakeClock clock;
  Debouncer debouncer(clock, 400ms);
  std::vector<int> ran;
  debouncer.call([&] { ran.push_back(1); });
  clock.advance(300ms);
  debouncer.call([&] { ran.push_back(2); });
  clock.advance(399ms);
  EXPECT_TRUE(ran.empty()) << "each call restarts the wait";
  clock.advance(1ms);
  EXPECT_EQ(ran, (std::vector<int>{2}));
}

TEST(DebouncerTest, CancelDropsAndFlushRunsAtOnce) {
  FakeClock clock;
  Debouncer debouncer(clock, 1s);
  int ran = 0;
  debouncer.call([&] { ++ran; });
  debouncer.cancel();
  clock.advance(2s);
  EXPECT_EQ(ran, 0);
  debouncer.call([&] { ++ran; });
  debouncer.flush();
  EXPECT_EQ(ran, 1);
  clock.advance(2s);
  EXPECT_EQ(ran, 1) << "a flushed call must not run again";
}

TEST(ThrottlerTest, RunsAtOnceThenMergesABurstIntoOneTrailingRun) {
  FakeClock clock;
  Throttler throttler(clock, 3s);
  std::vector<std::pair<qint64, int>> runs;  // (elapsed ms, call id)
  auto call = [&](int id) { throttler.call([&, id] { runs.emplace_back(clock.elapsed().count(), id); }); };
  call(1);
  clock.advance(1s);
  call(2);
  clock.advance(1s);
  call(3);
  clock.advance(5s);
  EXPECT_EQ(runs, (std::vector<std::pair<qint64, int>>{{0, 1}, {3000, 3}}));
  call(4);  // 7 s: the last run was 4 s ago
  EXPECT_EQ(runs.back(), (std::pair<qint64, int>{7000, 4}));
}

}  // namespace
}  // namespace halvoren::foundation
