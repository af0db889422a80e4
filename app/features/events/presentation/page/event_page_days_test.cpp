#include "app/features/events/presentation/page/event_page_days.h"

#include "app/features/events/presentation/page/day_swipe_area.h"

#include "foundation/time/time_testing.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::DateTime;

TEST(EventPageDaysTest, ADragStepsByItsDistanceOrItsSpeed) {
  struct Case {
    double dx;
    double velocity;
    std::optional<int> step;
  } cases[] = {
      {-60, 0, 1},                          // 60 px to the left, released slowly: the next day
      {-60, 30, 1},                         // distance counts, so its sign decides, not the velocity's
      {60, -300, -1},       {10, 300, -1},  // a short flick to the right: the previous day
      {-10, -300, 1},       {-40, 100, std::nullopt},  // neither far nor fast: nothing
      {-56, 0, 1},                                     // both thresholds are inclusive
      {0, 240, -1},         {-55.9, -239.9, std::nullopt},
      {0, 0, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(daySwipeStep(c.dx, c.velocity), c.step) << c.dx << " px at " << c.velocity;
}

class EventPageDayStepTest : public ::testing::Test {
 protected:
  foundation::ScopedTimeZone zone_{"Europe/Moscow"};
  const QList<ScheduleDay> days_ = {
      {DateTime::local(2026, 6, 10)}, {DateTime::local(2026, 6, 11)}, {DateTime::local(2026, 6, 12)}};
};

TEST_F(EventPageDayStepTest, StepsStayWithinTheDays) {
  struct Case {
    int shownDay;
    int step;
    std::optional<int> expectedDay;
  } cases[] = {{10, 1, 11},  {11, 1, 12},         {12, 1, std::nullopt}, {10, -1, std::nullopt},
               {12, -1, 11}, {9, 1, std::nullopt}};
  for (const Case& c : cases) {
    const std::optional<ScheduleDay> next =
        steppedScheduleDay(days_, DateTime::local(2026, 6, c.shownDay), c.step);
    ASSERT_EQ(next.has_value(), c.expectedDay.has_value()) << c.shownDay << " " << c.step;
    if (next) {
      EXPECT_EQ(next->date.day(), *c.expectedDay);
    }
  }
}

TEST_F(EventPageDayStepTest, AChosenDayThatIsGoneFallsBackToTheDefaultDay) {
  const DateTime now = DateTime::local(2026, 6, 11, 9);
  EXPECT_EQ(shownScheduleDay(days_, DateTime::local(2026, 6, 12), now)->date.day(), 12);
  EXPECT_EQ(shownScheduleDay(days_, DateTime::local(2026, 6, 20), now)->date.day(), 11);
  EXPECT_EQ(shownScheduleDay(days_, std::nullopt, now)->date.day(), 11);
  EXPECT_EQ(shownScheduleDay(days_, std::nullopt, DateTime::local(2026, 7, 1))->date.day(), 12);
  EXPECT_FALSE(shownScheduleDay({}, std::nullopt, now).has_value());
}

TEST(DaySwipeAreaTest, AFedDragStepsOnceAndStartsTheNextFromZero) {
  DaySwipeArea area;
  QList<int> steps;
  area.setOnStep([&](int step) { steps.append(step); });
  area.beginDrag();
  area.addDrag(-30);
  area.addDrag(-30);
  area.endDrag(0);
  area.beginDrag();
  area.addDrag(-40);
  area.endDrag(100);
  EXPECT_EQ(steps, (QList<int>{1}));
  EXPECT_EQ(area.dragDx(), 0);
}

}  // namespace
}  // namespace halvoren
