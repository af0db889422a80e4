#include "app/features/calendar/presentation/widgets/calendar_recurrence_texts.h"

#include "app/features/calendar/domain/calendar_event_detail.h"
#include "app/features/calendar/domain/event_form_state.h"
#include "app/l10n/calendar_detail_strings.h"
#include "app/l10n/skeleton_date_format.h"

#include <QtCore/QDate>
#include <QtCore/QHash>

namespace halvoren {

using namespace Qt::StringLiterals;

QString repeatWeekdayShortName(const QString& code, const QString& localeName) {
  // 1 January 2024 is a Monday: the day of the code's place in the Monday-first list.
  static QHash<QString, SkeletonDateFormat> formats;
  auto it = formats.find(localeName);
  if (it == formats.end()) it = formats.insert(localeName, SkeletonDateFormat(u"E"_s, localeName));
  return it->format(QDate(2024, 1, 1).addDays(std::max<qsizetype>(0, eventWeekdayCodes().indexOf(code))));
}

QString weekdayNamesText(const QList<QString>& codes, const QString& localeName) {
  QStringList names;
  for (const QString& code : eventWeekdayCodes()) {
    if (codes.contains(code)) names.append(repeatWeekdayShortName(code, localeName));
  }
  return names.join(u", "_s);
}

std::optional<QString> recurrenceSummary(const CalendarDetailStrings& texts,
                                         const std::optional<EventRecurrence>& recurrence) {
  if (!recurrence) return std::nullopt;
  const CalendarDetailStrings s(texts);
  const int n = recurrence->interval.value_or(1);
  const bool monthly = recurrence->preset == u"MONTHLY_WEEKDAY"_s || recurrence->preset == u"MONTHLY_DATE"_s;
  if (monthly) {
    if (n >= 2) return s.calendarDetailEveryNMonths(n);
    if (recurrence->preset == u"MONTHLY_WEEKDAY"_s) return s.calendarDetailMonthly();
    if (recurrence->byMonthDay) return s.calendarDetailMonthlyOnDay(*recurrence->byMonthDay);
    return s.calendarDetailMonthlyByDate();
  }
  QString text = n >= 2 ? s.calendarDetailEveryNWeeks(n) : s.calendarDetailWeekly();
  const QString days = weekdayNamesText(recurrence->byWeekday, texts.localeName());
  if (!days.isEmpty()) text += u": "_s + days;
  return text;
}

}  // namespace halvoren
