// The calendar's view state: month steps across year ends, the day chosen in a new month, today read again at
// every step, the state kept by the container, and the swipe threshold.
#include "app/features/calendar/presentation/module/calendar_view_controller.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace halvoren {
namespace {

using namespace std::chrono_literals;

std::shared_ptr<foundation::FakeClock> clockAt(int year, int month, int day, int hour = 12) {
  return std::make_shared<foundation::FakeClock>(foundation::DateTime::local(year, month, day, hour));
}

TEST(CalendarViewControllerTest, StartsOnTodayInTheMonthView) {
  CalendarViewController view(clockAt(2027, 3, 17, 23));
  EXPECT_EQ(view.state().selectedDay, QDate(2027, 3, 17));
  EXPECT_EQ(view.state().visibleMonth, QDate(2027, 3, 1));
  EXPECT_EQ(view.state().segment, CalendarViewSegment::month);
}

TEST(CalendarViewControllerTest, ShiftMonthSelectsTodayOnlyInTheCurrentMonth) {
  struct Case {
    QDate today;
    QDate selected;
    int delta;
    QDate month;
    QDate day;
  };
  const Case cases[] = {
      {QDate(2027, 12, 10), QDate(2027, 12, 10), 1, QDate(2028, 1, 1), QDate(2028, 1, 1)},
      {QDate(2027, 1, 31), QDate(2027, 1, 31), -1, QDate(2026, 12, 1), QDate(2026, 12, 1)},
      {QDate(2027, 1, 31), QDate(2027, 1, 31), 1, QDate(2027, 2, 1), QDate(2027, 2, 1)},
      // Back into the current month: today, not the first.
      {QDate(2027, 5, 20), QDate(2027, 6, 4), -1, QDate(2027, 5, 1), QDate(2027, 5, 20)},
      {QDate(2027, 5, 20), QDate(2027, 3, 9), 14, QDate(2028, 5, 1), QDate(2028, 5, 1)},
      {QDate(2027, 5, 20), QDate(2027, 5, 20), 0, QDate(2027, 5, 1), QDate(2027, 5, 20)},
  };
  for (const Case& c : cases) {
    CalendarViewController view(clockAt(c.today.year(), c.today.month(), c.today.day()));
    view.selectDay(c.selected);
    view.shiftMonth(c.delta);
    EXPECT_EQ(view.state().visibleMonth, c.month) << c.today.toString().toStdString() << " " << c.delta;
    EXPECT_EQ(view.state().selectedDay, c.day) << c.today.toString().toStdString() << " " << c.delta;
  }
}

TEST(CalendarViewControllerTest, SelectingADayOfAnotherMonthMovesTheGridThere) {
  CalendarViewController view(clockAt(2027, 1, 28));
  view.setSegment(CalendarViewSegment::list);
  view.selectDay(QDate(2027, 2, 3));
  EXPECT_EQ(view.state(),
            (CalendarViewState{QDate(2027, 2, 3), QDate(2027, 2, 1), CalendarViewSegment::list}));
  view.selectDay(QDate(2026, 12, 31));
  EXPECT_EQ(view.state().visibleMonth, QDate(2026, 12, 1));
}

TEST(CalendarViewControllerTest, TodayIsReadAgainAtEveryStepButNotFollowedByItself) {
  auto clock = clockAt(2027, 4, 30, 22);
  CalendarViewController view(clock);
  clock->advance(4h);  // past midnight: 1 May
  EXPECT_EQ(view.state().selectedDay, QDate(2027, 4, 30));
  view.shiftMonth(1);
  EXPECT_EQ(view.state().selectedDay, QDate(2027, 5, 1));
  view.shiftMonth(1);
  view.goToday();
  EXPECT_EQ(view.state().selectedDay, QDate(2027, 5, 1));
  EXPECT_EQ(view.state().visibleMonth, QDate(2027, 5, 1));
}

TEST(CalendarViewControllerTest, TheStateOutlivesEveryWatcher) {
  auto clock = clockAt(2027, 6, 15);
  foundation::ProviderContainer container(
      {foundation::clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock))});
  {
    auto subscription = container.listen(calendarViewControllerProvider, [](const auto&, const auto&) {});
    container.read(calendarViewControllerProvider.notifier())->shiftMonth(2);
    container.read(calendarViewControllerProvider.notifier())->setSegment(CalendarViewSegment::list);
  }
  const CalendarViewState kept = container.read(calendarViewControllerProvider);
  EXPECT_EQ(kept, (CalendarViewState{QDate(2027, 8, 1), QDate(2027, 8, 1), CalendarViewSegment::list}));
}

TEST(CalendarViewControllerTest, SwipeTurnsTheMonthFromTwoHundredPixelsPerSecond) {
  struct Case {
    double velocity;
    int delta;
  };
  const Case cases[] = {{0, 0},     {199, 0},  {199.99, 0}, {-199, 0},        {200, -1},
                        {1500, -1}, {-200, 1}, {-900, 1},   {std::nan(""), 0}};
  for (const Case& c : cases) EXPECT_EQ(calendarSwipeMonthDelta(c.velocity), c.delta) << c.velocity;
}

TEST(CalendarViewControllerTest, SegmentsHaveTheirTextForm) {
  EXPECT_EQ(toString(CalendarViewSegment::month), QStringLiteral("CalendarViewSegment.month"));
  EXPECT_EQ(toString(CalendarViewSegment::list), QStringLiteral("CalendarViewSegment.list"));
}

}  // namespace
}  // namespace halvoren
