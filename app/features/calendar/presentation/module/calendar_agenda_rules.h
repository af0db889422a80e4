// The rules every calendar view shares: which occurrences are shown (those of enabled calendars), how they
// fall on days (every day an occurrence covers, earliest start first), the colour of an occurrence and the dots
// of a grid day, whether any calendar takes new events, and the seven days the agenda pane lists.
//
//   const auto byDay = foldCalendarOccurrencesByDay(visibleCalendarOccurrences(month, enabledIds));
//   QList<QColor> dots = calendarDayDots(byDay, day, calendarsById);   // one per calendar, grid draws 4
//
// Day keys are local dates; weeks are stepped by calendar day, never by 24 hours, so they stay whole across
// daylight-saving changes. Pure; any thread.
#pragma once

#include "app/features/calendar/domain/calendar.h"
#include "app/features/calendar/domain/calendar_occurrence.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtGui/QColor>

namespace halvoren {

// Day key → that day's occurrences, earliest start first. Keys ascend.
using CalendarOccurrencesByDay = QMap<QDate, QList<CalendarOccurrence>>;
using CalendarsById = QHash<qint64, Calendar>;

inline constexpr int kCalendarMaxDotsPerDay = 4;
inline constexpr int kCalendarAgendaPaneDays = 7;

// Each occurrence under every day key it covers (at most 60), each day's list sorted by start.
CalendarOccurrencesByDay foldCalendarOccurrencesByDay(const QList<CalendarOccurrence>& occurrences);
// The occurrences whose calendar is in `enabledCalendarIds`, in input order.
QList<CalendarOccurrence> visibleCalendarOccurrences(const QList<CalendarOccurrence>& occurrences,
                                                     const QSet<qint64>& enabledCalendarIds);
// The member's override of the calendar, else the occurrence's own colour, else the calendar's, else the
// fallback colour of the occurrence's calendar id. `calendar` may be null (not in the list).
QColor calendarOccurrenceColor(const CalendarOccurrence& occurrence, const Calendar* calendar);
// One colour per distinct calendar of the day, ordered by each calendar's earliest occurrence that day.
QList<QColor> calendarDayDots(const CalendarOccurrencesByDay& byDay, QDate day,
                              const CalendarsById& calendarsById);
CalendarsById calendarsById(const QList<Calendar>& calendars);
// Some calendar that is not archived takes new events from this member.
bool anyCalendarWritable(const QList<Calendar>& calendars, const QSet<QString>& permissionCodes);

// The weekday, month name and day of `day` in the locale ("Wednesday, March 17").
QString calendarDayHeaderText(QDate day, const QString& localeName);

// `first` in order, then the occurrences of `second` whose occurrenceId was not seen yet (the first copy
// wins, also against a repeat inside `second`).
QList<CalendarOccurrence> mergeCalendarOccurrencesOnce(const QList<CalendarOccurrence>& first,
                                                       const QList<CalendarOccurrence>& second);
// The last day of the agenda pane's seven days starting at `start`.
QDate calendarAgendaLastDay(QDate start);
// The visible occurrences of the agenda pane's days from `start`, folded; days without occurrences absent.
CalendarOccurrencesByDay calendarAgendaDays(const QList<CalendarOccurrence>& merged,
                                            const QSet<qint64>& enabledCalendarIds, QDate start);

}  // namespace halvoren
