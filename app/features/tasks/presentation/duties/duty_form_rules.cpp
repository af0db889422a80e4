#include "app/features/tasks/presentation/duties/duty_form_rules.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

DutyRecurrence recurrenceWithPreset(const DutyRecurrence& current, const QString& preset) {
  DutyRecurrence next;
  next.preset = preset;
  next.atTime = current.atTime;
  next.timezone = current.timezone;
  if (preset == u"WEEKLY"_s)
    next.byWeekday = current.byWeekday.isEmpty() ? QList<qint64>{7} : current.byWeekday;
  if (preset == u"MONTHLY_DAY"_s) next.byMonthDay = current.byMonthDay.value_or(1);
  if (preset == u"EVERY_N_DAYS"_s) next.interval = current.interval.value_or(2);
  return next;
}

DutyRecurrence recurrenceToggledWeekday(const DutyRecurrence& current, qint64 weekday) {
  DutyRecurrence next = current;
  const qsizetype at = next.byWeekday.indexOf(weekday);
  if (at >= 0) {
    next.byWeekday.removeAt(at);
  } else {
    next.byWeekday.append(weekday);
  }
  std::sort(next.byWeekday.begin(), next.byWeekday.end());
  return next;
}

QTime parseEditorTime(const QString& text) {
  const QStringList parts = text.split(u':');
  bool ok = false;
  int hour = parts.value(0).toInt(&ok, 10);
  if (!ok) hour = 9;
  int minute = parts.size() > 1 ? parts[1].toInt(&ok, 10) : 0;
  if (!ok) minute = 0;
  return QTime(std::clamp(hour, 0, 23), std::clamp(minute, 0, 59));
}

QString formatEditorTime(const QTime& time) {
  return u"%1:%2"_s.arg(time.hour(), 2, 10, QChar(u'0')).arg(time.minute(), 2, 10, QChar(u'0'));
}

QList<qint64> poolMergedWithPicked(const QList<qint64>& pool, const QList<qint64>& picked) {
  QList<qint64> merged;
  for (qint64 id : pool) {
    if (picked.contains(id)) merged.append(id);
  }
  for (qint64 id : picked) {
    if (!merged.contains(id)) merged.append(id);
  }
  return merged;
}

QList<qint64> poolReordered(const QList<qint64>& pool, int from, int to) {
  if (from < 0 || from >= pool.size() || to < 0 || to > pool.size()) return pool;
  QList<qint64> moved = pool;
  const qint64 id = moved.takeAt(from);
  moved.insert(from < to ? to - 1 : to, id);
  return moved;
}

QList<qint64> poolWithout(const QList<qint64>& pool, qint64 userId) {
  QList<qint64> rest = pool;
  rest.removeOne(userId);
  return rest;
}

}  // namespace halvoren
