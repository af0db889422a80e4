// Calendar arithmetic on DateTime and QDate: days and months as the calendar counts them, never as 24-hour
// steps, so a day across a daylight-saving change is 23 or 25 hours long and 31 January plus a month is the
// last day of February.
//
//   const DateTime morning = DateTime::local(2024, 3, 30, 9);
//   addCalendarDays(morning, 1);                        // 31 March, 09:00 local, 23 hours later in Berlin
//   startOfLocalDay(QDate(2024, 3, 31));                // local midnight of that day
//
// Free functions on values; local-time results follow the device's zone at the moment of the call.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QDate>

namespace halvoren::foundation {

// Local midnight of `date`, or the first instant of that day when the device's clock skips midnight.
DateTime startOfLocalDay(QDate date);

// The same wall-clock time `days` calendar days later (earlier when negative), read in the value's own kind.
DateTime addCalendarDays(const DateTime& value, int days);

// The same wall-clock time `months` months later (earlier when negative), read in the value's own kind; the
// day is cut to the length of the target month.
DateTime addCalendarMonths(const DateTime& value, int months);

// Whether the two values fall on the same date, each read in its own kind.
bool isSameCalendarDay(const DateTime& a, const DateTime& b);

// Days from `from` to `to` on the calendar; negative when `to` comes first.
qint64 calendarDaysBetween(QDate from, QDate to);

}  // namespace halvoren::foundation
