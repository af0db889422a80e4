#include "app/features/events/presentation/widgets/event_dates_format.h"

#include "app/l10n/app_localizations.h"
#include "app/l10n/events_module_strings.h"
#include "app/l10n/skeleton_date_format.h"

#include <QtCore/QDate>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QDate storedDay(const foundation::DateTime& day) { return QDate(day.year(), day.month(), day.day()); }

}  // namespace

QString formatEventDates(const Event& event, const QString& localeName) {
  const QDate start = storedDay(event.startsOn);
  const QDate end = storedDay(event.endsOn);
  const SkeletonDateFormat full(u"yMMMMd"_s, localeName);
  if (start == end) return full.format(start);
  if (start.year() == end.year() && start.month() == end.month())
    return SkeletonDateFormat(u"d"_s, localeName).format(start) + u"\u2013"_s + full.format(end);
  return SkeletonDateFormat(u"MMMMd"_s, localeName).format(start) + u" \u2013 "_s + full.format(end);
}

QString formatEventDatesWithStartTime(const Event& event, const AppLocalizations& localizations) {
  const QString dates = formatEventDates(event, localizations.localeName());
  const foundation::DateTime start = event.startsAt.toLocal();
  if (start.hour() == 0 && start.minute() == 0) return dates;
  const QString time = SkeletonDateFormat(u"Hm"_s, localizations.localeName()).format(start.toQDateTime());
  return dates + EventsModuleStrings(localizations).eventsModuleStartsAt(time);
}

}  // namespace halvoren
