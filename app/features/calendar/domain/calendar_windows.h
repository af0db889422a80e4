// The windows of time the calendar views ask the server for, built from local calendar days so that each day
// stays whole across daylight-saving changes (never by adding 24-hour steps):
// - the month grid: six whole weeks from the Monday on or before the month's first day, ending one second
//   before the midnight 42 days later;
// - the preview after a day: the 30 days after it (not the day itself);
// - the upcoming list: 90-day windows counted from the start day.
//
//   CalendarWindow w = monthOccurrencesWindow(DateTime::local(2026, 3, 15));   // Mon 23 Feb … Sun 5 Apr 23:59:59
//
// Every bound is a local instant. Pure; any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QDate>

namespace halvoren {

struct CalendarWindow {
  foundation::DateTime start;
  foundation::DateTime end;
  bool operator==(const CalendarWindow&) const = default;
};

inline constexpr int kMonthWindowDays = 42;
inline constexpr int kPreviewWindowDays = 30;
inline constexpr int kUpcomingWindowDays = 90;

// The window of the month that contains `month` (any instant inside it).
CalendarWindow monthOccurrencesWindow(const foundation::DateTime& month);
// The 30 days after the local day of `day`.
CalendarWindow upcomingPreviewWindow(const foundation::DateTime& day);
// The 90 days starting `offsetDays` days after `baseDay`.
CalendarWindow upcomingWindow(QDate baseDay, int offsetDays);

}  // namespace halvoren
