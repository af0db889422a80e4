#include "app/features/calendar/domain/calendar_windows.h"

#include "foundation/time/calendar.h"

#include <chrono>

namespace halvoren {

namespace {

// From local midnight of `first` to one second before local midnight `days` calendar days later.
CalendarWindow daysFrom(QDate first, int days) {
  return {foundation::startOfLocalDay(first),
          foundation::startOfLocalDay(first.addDays(days)) - std::chrono::seconds(1)};
}

}  // namespace

CalendarWindow monthOccurrencesWindow(const foundation::DateTime& month) {
  const QDate inside = month.toLocal().date();
  const QDate first(inside.year(), inside.month(), 1);
  return daysFrom(first.addDays(-(first.dayOfWeek() - 1)), kMonthWindowDays);
}

CalendarWindow upcomingPreviewWindow(const foundation::DateTime& day) {
  return daysFrom(day.toLocal().date().addDays(1), kPreviewWindowDays);
}

CalendarWindow upcomingWindow(QDate baseDay, int offsetDays) {
  return daysFrom(baseDay.addDays(offsetDays), kUpcomingWindowDays);
}

}  // namespace halvoren
