#include "app/features/events/presentation/widgets/event_dates_format.h"

#include "app/l10n/events_module_strings.h"
#include "app/l10n/skeleton_date_format.h"
#include "app/l10n/skeleton_date_interval_format.h"

#include <QtCore/QDate>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QDate storedDay(const foundation::DateTime& day) { return QDate(day.year(), day.month(), day.day()); }

}  // namespace

QString formatEventDates(const Event& event, const QString& localeName) {
  const QDate start = storedDay(event.startsOn);
  const QDate end = storedDay(event.endsOn);
  if (start == end) return SkeletonDateFormat(u"yMMMMd"_s, localeName).format(start);
  // The language says which fields the two ends share and where the dash goes ("June 5 – 7, 2026",
  // "5–7 июня 2026 г.").
  return SkeletonDateIntervalFormat(u"yMMMMd"_s, localeName).format(start, end);
}

QString formatEventDatesWithStartTime(const Event& event, const EventsModuleStrings& localizations) {
  const QString dates = formatEventDates(event, localizations.localeName());
  const foundation::DateTime start = event.startsAt.toLocal();
  if (start.hour() == 0 && start.minute() == 0) return dates;
  const QString time = SkeletonDateFormat(u"Hm"_s, localizations.localeName()).format(start.toQDateTime());
  return dates + EventsModuleStrings(localizations).eventsModuleStartsAt(time);
}

}  // namespace halvoren
