#include "app/features/tasks/application/task_clock.h"
#include "app/features/tasks/application/task_clock_providers.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::DateTime;
using namespace std::chrono_literals;

class TaskClockTest : public ::testing::Test {
 protected:
  std::shared_ptr<foundation::FakeClock> clock =
      std::make_shared<foundation::FakeClock>(DateTime::utc(2026, 3, 2, 11, 59, 50));
};

TEST_F(TaskClockTest, TicksAtOnceThenEveryMinuteWhileListenedTo) {
  auto taskClock = TaskClock::create(clock);
  QList<DateTime> ticks;
  auto sub = taskClock->ticks().listen([&](const DateTime& t) { ticks.append(t); });
  clock->flushMicrotasks();
  ASSERT_EQ(ticks.size(), 1);  // no 60 s wait for the first value
  EXPECT_FALSE(ticks.first().isUtc());
  EXPECT_EQ(ticks.first(), clock->now().toLocal());

  clock->advance(59s);
  EXPECT_EQ(ticks.size(), 1);
  clock->advance(1s);
  ASSERT_EQ(ticks.size(), 2);
  EXPECT_EQ(ticks.last(), DateTime::utc(2026, 3, 2, 12, 0, 50).toLocal());

  sub.cancel();
  clock->advance(10min);
  EXPECT_EQ(ticks.size(), 2);
  EXPECT_EQ(clock->pendingTimerCount(), 0);
}

TEST_F(TaskClockTest, ProviderWatchersShareOneClockAndSeeOverdueWithinAMinute) {
  foundation::ProviderContainer container({foundation::clockProvider.overrideWithValue(clock)});
  // Before any tick, the present is read from the clock.
  EXPECT_EQ(TaskClock::nowFrom(foundation::AsyncValue<DateTime>::loading(), *clock), clock->now().toLocal());

  const DateTime due = DateTime::utc(2026, 3, 2, 12, 0, 30);
  QList<bool> overdue;
  auto first = container.listen(taskClockProvider, [&](const auto&, const auto& next) {
    if (const auto* now = next.valueOrNull()) overdue.append(due.isBefore(*now));
  });
  int secondTicks = 0;
  auto second = container.listen(taskClockProvider, [&](const auto&, const auto& next) {
    if (next.hasValue()) ++secondTicks;
  });
  clock->flushMicrotasks();
  clock->advance(60s);  // 12:00:50: the first tick after 12:00:30
  ASSERT_EQ(overdue, (QList<bool>{false, true}));
  EXPECT_EQ(secondTicks, 2);
  EXPECT_EQ(clock->pendingTimerCount(), 1);  // one periodic timer for both
}

}  // namespace
}  // namespace halvoren
