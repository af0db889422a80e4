#include "app/features/tasks/domain/duty_recurrence.h"

#include <QtCore/QDate>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <algorithm>

namespace halvoren {
namespace {

const QString daily = QStringLiteral("DAILY");
const QString everyNDays = QStringLiteral("EVERY_N_DAYS");
const QString weekly = QStringLiteral("WEEKLY");
const QString monthlyDay = QStringLiteral("MONTHLY_DAY");

int leadingNumber(const QStringList& parts, int index) {
  if (index >= parts.size()) return 0;
  bool ok = false;
  const int value = parts[index].toInt(&ok, 10);
  return ok ? value : 0;
}

foundation::DateTime at(const QDate& date, const QTime& time) {
  return foundation::DateTime::local(date.year(), date.month(), date.day(), time.hour(), time.minute());
}

}  // namespace

DutyRecurrence DutyRecurrence::fromWire(const api::TaskRecurrence& wire) {
  return DutyRecurrence{.preset = wire.preset,
                        .atTime = wire.atTime,
                        .interval = wire.interval,
                        .byWeekday = wire.byWeekday.value_or(QList<qint64>{}),
                        .byMonthDay = wire.byMonthDay,
                        .timezone = wire.timezone};
}

api::TaskRecurrence DutyRecurrence::toWire() const {
  api::TaskRecurrence wire;
  wire.preset = preset;
  wire.atTime = atTime;
  wire.timezone = timezone;
  if (preset == everyNDays) wire.interval = interval;
  if (preset == weekly && !byWeekday.isEmpty()) wire.byWeekday = byWeekday;
  if (preset == monthlyDay) wire.byMonthDay = byMonthDay;
  return wire;
}

QTime parseDutyTime(const QString& text) {
  const QStringList parts = text.split(u':');
  const int hour = std::clamp(leadingNumber(parts, 0), 0, 23);
  const int minute = std::clamp(leadingNumber(parts, 1), 0, 59);
  return QTime(hour, minute);
}

QList<foundation::DateTime> upcomingOccurrences(const DutyRecurrence& recurrence,
                                                const foundation::DateTime& from) {
  const QTime time = parseDutyTime(recurrence.atTime);
  const QDate firstDay = from.toLocal().date();
  QList<foundation::DateTime> result;
  // True when the result is full.
  auto offer = [&](const QDate& day) {
    const foundation::DateTime candidate = at(day, time);
    if (!candidate.isBefore(from)) result.append(candidate);
    return result.size() >= dutyUpcomingLimit;
  };

  if (recurrence.preset == daily || recurrence.preset == everyNDays) {
    const qint64 step =
        recurrence.preset == daily ? 1 : std::clamp<qint64>(recurrence.interval.value_or(1), 1, 365);
    for (int i = 0; i < 366; ++i) {
      if (offer(firstDay.addDays(i * step))) break;
    }
  } else if (recurrence.preset == weekly) {
    const QSet<qint64> days(recurrence.byWeekday.begin(), recurrence.byWeekday.end());
    if (days.isEmpty()) return result;
    for (int i = 0; i < 371; ++i) {
      const QDate day = firstDay.addDays(i);
      if (days.contains(day.dayOfWeek()) && offer(day)) break;
    }
  } else if (recurrence.preset == monthlyDay) {
    if (!recurrence.byMonthDay) return result;
    QDate month(firstDay.year(), firstDay.month(), 1);
    for (int i = 0; i < 24; ++i, month = month.addMonths(1)) {
      const int day = static_cast<int>(std::min<qint64>(*recurrence.byMonthDay, month.daysInMonth()));
      if (day < 1) continue;
      if (offer(QDate(month.year(), month.month(), day))) break;
    }
  }
  return result;
}

}  // namespace halvoren
