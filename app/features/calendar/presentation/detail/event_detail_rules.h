// The rules of a calendar event's page that hold no widget:
//
//   EventOccurrence shown = EventOccurrence::of(event, occurrenceStart);   // the instance shown and deleted
//   shown.isScopedDeletable(event)             // a slot of a series: offer "this one" / "this and following"
//   eventWhenLine(texts, event, shown)         // "Tuesday, 12 March · 09:00–10:30", "… · 22:00–01:00 +1"
//   canManageEvent(calendars, event, codes)    // its calendar is listed and takes events from this member
//   registrationCountText(texts, 12, 40)       // "12 of 40"; without a capacity "12 registered"
//
// Pure functions of their arguments; the language is that of `texts`. Any thread.
#pragma once

#include "app/features/calendar/domain/calendar.h"
#include "app/features/calendar/domain/calendar_event_detail.h"
#include "app/l10n/calendar_detail_strings.h"

#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <optional>

class QWidget;

namespace halvoren {

struct EventOccurrence {
  foundation::DateTime start;
  std::optional<foundation::DateTime> end;
  // The series slot the page was opened for; sent back (in UTC) when deleting.
  std::optional<foundation::DateTime> recurrenceId;

  // Without an occurrence, or for an event that does not repeat: the event's own times (and the given
  // instant, if any, as the slot). Otherwise the occurrence's start, its end the event's length later.
  static EventOccurrence of(const CalendarEventDetail& event,
                            const std::optional<foundation::DateTime>& occurrence);
  // A slot of a series or of an override of one: the delete asks how much goes.
  bool isScopedDeletable(const CalendarEventDetail& event) const;

  bool operator==(const EventOccurrence&) const = default;
};

// The listed calendar of the event: none when the list does not hold it.
std::optional<Calendar> calendarOfEvent(const QList<Calendar>& calendars, const CalendarEventDetail& event);
// Edit, duplicate and delete: the event's calendar is listed and canCreateEventIn holds for it.
bool canManageEvent(const QList<Calendar>& calendars, const CalendarEventDetail& event,
                    const QSet<QString>& permissionCodes);

// The date (full weekday, day, full month; first letter upper-case), then " · " and "All day", the start, or
// start–end with " +N" when the end falls N calendar days later.
QString eventWhenLine(const CalendarDetailStrings& texts, const CalendarEventDetail& event,
                      const EventOccurrence& occurrence);
// The repeat line of the hero card: the recurrence in words, "Repeats" for an override of a series, none for
// an event that does not repeat.
std::optional<QString> eventRepeatLine(const CalendarDetailStrings& texts, const CalendarEventDetail& event);
QString registrationCountText(const CalendarDetailStrings& texts, qint64 registeredCount,
                              std::optional<qint64> capacity);
// "MMMMd" in the current year, else "yMMMMd".
QString registrationDeadlineText(const CalendarDetailStrings& texts, const foundation::DateTime& deadline,
                                 const foundation::DateTime& now);
// "Open", "Full", "Closed", or the state as received.
QString registrationStateText(const CalendarDetailStrings& texts, const QString& state);
QColor registrationStateColor(const QWidget* widget, const QString& state);

}  // namespace halvoren
