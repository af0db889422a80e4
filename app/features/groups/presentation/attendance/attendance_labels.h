// The words, dates, percentages and colours every attendance view shares: the label of a survey status and of
// a person's mark at a meeting, the weekday and "10 June" forms of a meeting day, a rate as a whole percent
// and as "99%" / "99 %", and the tones that paint the four statuses.
//
//   const GroupsAttendanceStrings s = GroupsAttendanceStrings::of(this);
//   label->setText(attendanceMarkLabel(s, AttendanceMarkState::notHeld));        // "Meeting didn't happen"
//   const QLocale locale = attendanceLocale(this);                               // the texts' language
//   day->setText(attendanceWeekday(date, locale) + u", "_s + attendanceDayMonth(date, locale));
//   value->setText(attendancePercentText(attendanceRatePercent(person.attendanceRate), locale));
//
// Dates are calendar days; an instant is taken in local time first. UI thread for the widget-bound helpers;
// the rest are pure.
#pragma once

#include "app/features/groups/domain/attendance_mark_state.h"
#include "app/features/groups/domain/attendance_status.h"

#include "app/l10n/groups_attendance_strings.h"

#include "foundation/time/date_time.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <optional>

class QWidget;

namespace halvoren {

// "Present" / "Был", "Late" / "Опоздал", "Told us" / "Предупредил", "Absent" / "Не был".
QString attendanceStatusLabel(const GroupsAttendanceStrings& s, AttendanceStatus status);
// The status label for the four statuses; "Not in the group", "Meeting didn't happen" and "No mark" otherwise.
QString attendanceMarkLabel(const GroupsAttendanceStrings& s, AttendanceMarkState state);

// The locale of the widget's texts ("en", "ru"): the one the attendance dates are written in.
QLocale attendanceLocale(const QWidget* widget);
// The full weekday name with its first letter upper-cased: "Tuesday", "Вторник".
QString attendanceWeekday(QDate date, const QLocale& locale);
// Day and full month name in the locale's form for a date: "10 June", "10 июня".
QString attendanceDayMonth(QDate date, const QLocale& locale);
// The instant's local day written as attendanceDayMonth.
QString attendanceInstantDayMonth(const QDateTime& instant, const QLocale& locale);
QString attendanceInstantDayMonth(const foundation::DateTime& instant, const QLocale& locale);

// The rate times 100 rounded half away from zero and clamped to 0..100; none for no rate, NaN or infinity.
std::optional<int> attendanceRatePercent(std::optional<double> rate);
// "99%" in English, "99 %" in Russian; "—" for none.
QString attendancePercentText(std::optional<int> percent, const QLocale& locale);

// The strong tone of a status and its light tint (chips, swatches): present green, late orange, excused
// blue, absent red.
struct AttendanceTone {
  QColor strong;
  QColor tint;
};
AttendanceTone attendanceStatusTone(const QWidget* widget, AttendanceStatus status);

// The cell colour of a mark: green, orange and blue for present, late and excused, the kit's neutral grey for
// absent; none for a meeting without a mark, before joining or that did not happen.
std::optional<QColor> attendanceMarkFill(const QWidget* widget, AttendanceMarkState state);

}  // namespace halvoren
