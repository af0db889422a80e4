#include "foundation/time/calendar.h"

#include "foundation/time/civil.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace halvoren::foundation {

namespace {

// `value` moved to another date, its wall-clock time and kind kept; DateTime carries an out-of-range day
// over.
DateTime onDate(const DateTime& value, qint64 year, int month, qint64 day) {
  constexpr qint64 kIntMax = std::numeric_limits<int>::max();
  if (year < -kIntMax || year > kIntMax || day < -kIntMax || day > kIntMax) {
    throw std::out_of_range("DateTime outside the range of ±100,000,000 days");
  }
  const auto build = value.isUtc() ? &DateTime::utc : &DateTime::local;
  return build(static_cast<int>(year), month, static_cast<int>(day), value.hour(), value.minute(),
               value.second(), value.millisecond(), value.microsecond());
}

}  // namespace

DateTime startOfLocalDay(QDate date) {
  if (!date.isValid()) throw std::out_of_range("startOfLocalDay of an invalid date");
  const qint64 days = date.toJulianDay() - civil::kJulianDayOfEpoch;
  // Far outside the range, where the multiplication below could overflow; DateTime rejects the rest.
  if (days < -200'000'000 || days > 200'000'000)
    throw std::out_of_range("DateTime outside the range of ±100,000,000 days");
  return DateTime::fromMicrosecondsSinceEpoch(
      civil::localFirstInstantFrom(days * civil::kSecondsPerDay) * civil::kMicrosPerSecond, false);
}

DateTime addCalendarDays(const DateTime& value, int days) {
  return onDate(value, value.year(), value.month(), static_cast<qint64>(value.day()) + days);
}

DateTime addCalendarMonths(const DateTime& value, int months) {
  const qint64 monthIndex = static_cast<qint64>(value.year()) * 12 + (value.month() - 1) + months;
  const qint64 year = civil::floorDiv(monthIndex, 12);
  const int month = static_cast<int>(civil::floorMod(monthIndex, 12)) + 1;
  return onDate(value, year, month, std::min(value.day(), civil::daysInMonth(year, month)));
}

bool isSameCalendarDay(const DateTime& a, const DateTime& b) { return a.date() == b.date(); }

qint64 calendarDaysBetween(QDate from, QDate to) { return from.daysTo(to); }

}  // namespace halvoren::foundation
