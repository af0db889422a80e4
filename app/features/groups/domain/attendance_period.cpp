#include "app/features/groups/domain/attendance_period.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString toString(AttendancePeriod period) {
  switch (period) {
    case AttendancePeriod::month:
      return u"AttendancePeriod.month"_s;
    case AttendancePeriod::quarter:
      return u"AttendancePeriod.quarter"_s;
    case AttendancePeriod::all:
      break;
  }
  return u"AttendancePeriod.all"_s;
}

QDate attendanceMonthsBefore(QDate date, int months) {
  const int k = date.month() - 1 - months;
  const int r = ((k % 12) + 12) % 12;
  const int year = date.year() + (k - r) / 12;
  const QDate first(year, r + 1, 1);
  return QDate(year, r + 1, std::min(date.day(), first.daysInMonth()));
}

QDate AttendancePeriodRange::fromDate(AttendancePeriod period, QDate today) {
  switch (period) {
    case AttendancePeriod::month:
      return attendanceMonthsBefore(today, 1);
    case AttendancePeriod::quarter:
      return attendanceMonthsBefore(today, 3);
    case AttendancePeriod::all:
      break;
  }
  return attendanceAllTimeStart();
}

QString formatAttendanceWireDate(QDate date) {
  return u"%1-%2-%3"_s.arg(date.year(), 4, 10, QLatin1Char('0'))
      .arg(date.month(), 2, 10, QLatin1Char('0'))
      .arg(date.day(), 2, 10, QLatin1Char('0'));
}

}  // namespace halvoren
