#include "app/features/calendar/presentation/module/calendar_view_controller.h"

#include "app/core/ui/calendar/month_grid_calendar.h"

#include "foundation/async/clock.h"
#include "foundation/di/clock_provider.h"

#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

CalendarViewState initialState(QDate today) {
  return CalendarViewState{today, calendarMonthOf(today), CalendarViewSegment::month};
}

}  // namespace

QString toString(CalendarViewSegment segment) {
  switch (segment) {
    case CalendarViewSegment::month:
      return u"CalendarViewSegment.month"_s;
    case CalendarViewSegment::list:
      return u"CalendarViewSegment.list"_s;
  }
  return {};
}

QDate calendarMonthOf(QDate day) { return QDate(day.year(), day.month(), 1); }

QDate calendarDefaultDayIn(QDate month, QDate today) {
  if (month.year() == today.year() && month.month() == today.month()) return today;
  return calendarMonthOf(month);
}

QDate calendarShiftedMonth(QDate month, int delta) { return calendarMonthOf(month).addMonths(delta); }

int calendarSwipeMonthDelta(double velocityPxPerSecond) {
  if (std::isnan(velocityPxPerSecond) || std::abs(velocityPxPerSecond) < kCalendarSwipeMinVelocity) return 0;
  return velocityPxPerSecond >= 0 ? -1 : 1;
}

CalendarViewController::CalendarViewController(foundation::Ref& ref)
    : CalendarViewController(ref.read(foundation::clockProvider)) {}

CalendarViewController::CalendarViewController(std::shared_ptr<foundation::Clock> clock)
    : StateNotifier(initialState(monthGridDayKey(clock->now()))), clock_(std::move(clock)) {}

QDate CalendarViewController::today() const { return monthGridDayKey(clock_->now()); }

void CalendarViewController::setSegment(CalendarViewSegment segment) {
  CalendarViewState next = state();
  next.segment = segment;
  setState(next);
}

void CalendarViewController::shiftMonth(int delta) {
  CalendarViewState next = state();
  next.visibleMonth = calendarShiftedMonth(state().visibleMonth, delta);
  next.selectedDay = calendarDefaultDayIn(next.visibleMonth, today());
  setState(next);
}

void CalendarViewController::goToday() {
  CalendarViewState next = state();
  next.selectedDay = today();
  next.visibleMonth = calendarMonthOf(next.selectedDay);
  setState(next);
}

void CalendarViewController::selectDay(QDate day) {
  if (!day.isValid()) return;
  CalendarViewState next = state();
  next.selectedDay = day;
  next.visibleMonth = calendarMonthOf(day);
  setState(next);
}

// Kept for the container: the view, month and day outlive every calendar screen.
const foundation::NotifierProvider<CalendarViewController> calendarViewControllerProvider =
    foundation::NotifierProvider<CalendarViewController>::keepAlive(u"calendarViewControllerProvider"_s);

}  // namespace halvoren
