// AttendancePeriod: the reporting periods of an attendance summary (the summary screen's period bar), with the
// first day each one covers and the calendar date form the attendance reads and the meeting creation send.
//
//   QString from = formatAttendanceWireDate(AttendancePeriodRange::fromDate(AttendancePeriod::month, now));
//   // on 31 March 2025: "2025-02-28"
//
// A month back is the same day of the month, or the last day of a shorter month; `all` starts on 1 January
// 2015. Dates are local calendar days, never shifted by a time zone. Pure; any thread.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>

namespace halvoren {

enum class AttendancePeriod { month, quarter, all };

// "AttendancePeriod.month", …
QString toString(AttendancePeriod period);

// The first day of the period `all`.
inline QDate attendanceAllTimeStart() { return QDate(2015, 1, 1); }

struct AttendancePeriodRange {
  static QDate fromDate(AttendancePeriod period, QDate today);
};

// The same day `months` months before `date`, clamped to the last day of a shorter month.
QDate attendanceMonthsBefore(QDate date, int months);

// "YYYY-MM-DD", the year padded to four digits.
QString formatAttendanceWireDate(QDate date);

}  // namespace halvoren
