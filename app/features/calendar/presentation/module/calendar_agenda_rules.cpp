#include "app/features/calendar/presentation/module/calendar_agenda_rules.h"

#include "app/features/calendar/domain/calendar_colors.h"
#include "app/features/calendar/domain/calendar_permissions.h"
#include "app/l10n/skeleton_date_format.h"

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

CalendarOccurrencesByDay foldCalendarOccurrencesByDay(const QList<CalendarOccurrence>& occurrences) {
  CalendarOccurrencesByDay byDay;
  for (const CalendarOccurrence& occurrence : occurrences) {
    for (const QDate& day : occurrence.dayKeys()) byDay[day].append(occurrence);
  }
  for (auto it = byDay.begin(); it != byDay.end(); ++it) {
    std::stable_sort(it->begin(), it->end(), [](const CalendarOccurrence& a, const CalendarOccurrence& b) {
      return a.start.microsecondsSinceEpoch() < b.start.microsecondsSinceEpoch();
    });
  }
  return byDay;
}

QList<CalendarOccurrence> visibleCalendarOccurrences(const QList<CalendarOccurrence>& occurrences,
                                                     const QSet<qint64>& enabledCalendarIds) {
  QList<CalendarOccurrence> visible;
  for (const CalendarOccurrence& occurrence : occurrences) {
    if (enabledCalendarIds.contains(occurrence.calendarId)) visible.append(occurrence);
  }
  return visible;
}

QColor calendarOccurrenceColor(const CalendarOccurrence& occurrence, const Calendar* calendar) {
  if (calendar) {
    if (auto own = parseCalendarHexColor(calendar->colorOverride)) return *own;
  }
  if (auto server = parseCalendarHexColor(occurrence.color)) return *server;
  if (calendar) {
    if (auto base = parseCalendarHexColor(calendar->baseColor)) return *base;
  }
  return fallbackCalendarColor(occurrence.calendarId);
}

QList<QColor> calendarDayDots(const CalendarOccurrencesByDay& byDay, QDate day,
                              const CalendarsById& calendarsById) {
  QList<QColor> dots;
  const auto it = byDay.constFind(day);
  if (it == byDay.cend()) return dots;
  QSet<qint64> seen;
  for (const CalendarOccurrence& occurrence : *it) {
    if (seen.contains(occurrence.calendarId)) continue;
    seen.insert(occurrence.calendarId);
    const auto calendar = calendarsById.constFind(occurrence.calendarId);
    dots.append(calendarOccurrenceColor(occurrence, calendar == calendarsById.cend() ? nullptr : &*calendar));
  }
  return dots;
}

CalendarsById calendarsById(const QList<Calendar>& calendars) {
  CalendarsById byId;
  for (const Calendar& calendar : calendars) byId.insert(calendar.id, calendar);
  return byId;
}

bool anyCalendarWritable(const QList<Calendar>& calendars, const QSet<QString>& permissionCodes) {
  return std::any_of(calendars.cbegin(), calendars.cend(), [&](const Calendar& calendar) {
    return !calendar.isArchived && canCreateEventIn(calendar, permissionCodes);
  });
}

QString calendarDayHeaderText(QDate day, const QString& localeName) {
  return SkeletonDateFormat(u"MMMMEEEEd"_s, localeName).format(day);
}

QList<CalendarOccurrence> mergeCalendarOccurrencesOnce(const QList<CalendarOccurrence>& first,
                                                       const QList<CalendarOccurrence>& second) {
  QList<CalendarOccurrence> merged = first;
  QSet<QString> seen;
  for (const CalendarOccurrence& occurrence : first) seen.insert(occurrence.occurrenceId);
  for (const CalendarOccurrence& occurrence : second) {
    if (seen.contains(occurrence.occurrenceId)) continue;
    seen.insert(occurrence.occurrenceId);
    merged.append(occurrence);
  }
  return merged;
}

QDate calendarAgendaLastDay(QDate start) { return start.addDays(kCalendarAgendaPaneDays - 1); }

CalendarOccurrencesByDay calendarAgendaDays(const QList<CalendarOccurrence>& merged,
                                            const QSet<qint64>& enabledCalendarIds, QDate start) {
  CalendarOccurrencesByDay byDay =
      foldCalendarOccurrencesByDay(visibleCalendarOccurrences(merged, enabledCalendarIds));
  const QDate last = calendarAgendaLastDay(start);
  for (auto it = byDay.begin(); it != byDay.end();) {
    if (it.key() < start || it.key() > last)
      it = byDay.erase(it);
    else
      ++it;
  }
  return byDay;
}

}  // namespace halvoren
