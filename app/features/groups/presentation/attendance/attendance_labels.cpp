#include "app/features/groups/presentation/attendance/attendance_labels.h"

#include "app/core/theme/theme_lookup.h"
#include "app/l10n/texts_locale.h"

#include <algorithm>
#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

QString attendanceStatusLabel(const GroupsAttendanceStrings& s, AttendanceStatus status) {
  switch (status) {
    case AttendanceStatus::present:
      return s.attendanceStatusPresent();
    case AttendanceStatus::late:
      return s.attendanceStatusLate();
    case AttendanceStatus::excused:
      return s.attendanceStatusExcused();
    case AttendanceStatus::absent:
      return s.attendanceStatusAbsent();
  }
  return {};
}

QString attendanceMarkLabel(const GroupsAttendanceStrings& s, AttendanceMarkState state) {
  if (const std::optional<AttendanceStatus> status = attendanceStatusOf(state))
    return attendanceStatusLabel(s, *status);
  switch (state) {
    case AttendanceMarkState::notInGroup:
      return s.attendanceMarkNotInGroup();
    case AttendanceMarkState::notHeld:
      return s.attendanceMarkNotHeld();
    default:
      return s.attendanceMarkNotMarked();
  }
}

QLocale attendanceLocale(const QWidget* widget) { return QLocale(textsLocaleName(widget)); }

QString attendanceWeekday(QDate date, const QLocale& locale) {
  QString name = locale.toString(date, u"dddd"_s);
  if (!name.isEmpty()) name[0] = name.at(0).toUpper();
  return name;
}

QString attendanceDayMonth(QDate date, const QLocale& locale) { return locale.toString(date, u"d MMMM"_s); }

QString attendanceInstantDayMonth(const QDateTime& instant, const QLocale& locale) {
  return attendanceDayMonth(instant.toLocalTime().date(), locale);
}

QString attendanceInstantDayMonth(const foundation::DateTime& instant, const QLocale& locale) {
  return attendanceDayMonth(instant.toLocal().date(), locale);
}

std::optional<int> attendanceRatePercent(std::optional<double> rate) {
  if (!rate || !std::isfinite(*rate)) return std::nullopt;
  return static_cast<int>(std::clamp(std::round(*rate * 100.0), 0.0, 100.0));
}

QString attendancePercentText(std::optional<int> percent, const QLocale& locale) {
  if (!percent) return u"—"_s;
  const QString sign = locale.language() == QLocale::Russian ? u" %"_s : u"%"_s;
  return QString::number(*percent) + sign;
}

AttendanceTone attendanceStatusTone(const QWidget* widget, AttendanceStatus status) {
  const HalvorenColors c = colors(widget);
  switch (status) {
    case AttendanceStatus::present:
      return {c.success, c.successSurface};
    case AttendanceStatus::late:
      return {c.warning, c.warningSurface};
    case AttendanceStatus::excused:
      return {c.info, c.infoSurface};
    case AttendanceStatus::absent:
      return {c.error, c.errorSurface};
  }
  return {c.textSecondary, c.surfaceAlt};
}

std::optional<QColor> attendanceMarkFill(const QWidget* widget, AttendanceMarkState state) {
  switch (state) {
    case AttendanceMarkState::present:
      return colors(widget).success;
    case AttendanceMarkState::late:
      return colors(widget).warning;
    case AttendanceMarkState::excused:
      return colors(widget).info;
    case AttendanceMarkState::absent:
      return kitColors(widget).gray;
    default:
      return std::nullopt;
  }
}

}  // namespace halvoren
