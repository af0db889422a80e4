#include "app/features/tasks/presentation/duties/duty_texts.h"

#include "app/l10n/skeleton_date_format.h"
#include "app/l10n/tasks_duties_strings.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// Building a formatter is the costly part: keep one per skeleton and language.
const SkeletonDateFormat& dutyFormatter(const QString& skeleton, const QString& localeName) {
  static QHash<QString, SkeletonDateFormat> cache;
  const QString key = skeleton + u'|' + localeName;
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.insert(key, SkeletonDateFormat(skeleton, localeName));
  return it.value();
}

}  // namespace

QString dutyOccurrenceLabel(const QString& localeName, const foundation::DateTime& moment) {
  const QDateTime wallClock(moment.date(), QTime(moment.hour(), moment.minute()));
  return dutyFormatter(u"MMMMd"_s, localeName).format(wallClock) + u", "_s +
         dutyFormatter(u"Hm"_s, localeName).format(wallClock);
}

QString dutyNextRunLabel(const QString& localeName, const std::optional<foundation::DateTime>& moment) {
  if (!moment) return u"—"_s;
  return dutyOccurrenceLabel(localeName, moment->toLocal());
}

QString dutyWeekdayShort(const QString& localeName, qint64 weekday) {
  const int day = int(std::clamp<qint64>(weekday, 1, 7));
  // 1 January 2024 is a Monday.
  return dutyFormatter(u"E"_s, localeName).format(QDate(2024, 1, day));
}

QString dutyRecurrenceSummary(const TasksDutiesStrings& localizations, const DutyRecurrence& recurrence) {
  const TasksDutiesStrings s(localizations);
  const QString& time = recurrence.atTime;
  if (recurrence.preset == u"DAILY"_s) return s.dutySummaryDaily(time);
  if (recurrence.preset == u"EVERY_N_DAYS"_s)
    return s.dutySummaryEveryNDays(recurrence.interval.value_or(1), time);
  if (recurrence.preset == u"WEEKLY"_s) {
    QList<qint64> days = recurrence.byWeekday;
    std::sort(days.begin(), days.end());
    QStringList names;
    for (qint64 day : days) names << dutyWeekdayShort(localizations.localeName(), day);
    return s.dutySummaryWeekly(names.isEmpty() ? u"—"_s : names.join(u", "_s), time);
  }
  if (recurrence.preset == u"MONTHLY_DAY"_s)
    return s.dutySummaryMonthly(recurrence.byMonthDay.value_or(1), time);
  return time;
}

QString dutyPersonName(const TasksDutiesStrings& localizations, const QHash<qint64, PickerPerson>& people,
                       qint64 userId) {
  const auto it = people.constFind(userId);
  if (it != people.cend() && !it->name.isEmpty()) return it->name;
  return TasksDutiesStrings(localizations).dutyMember(userId);
}

}  // namespace halvoren
