#include "app/features/calendar/presentation/detail/event_detail_rules.h"

#include "app/core/theme/theme_lookup.h"
#include "app/features/calendar/domain/calendar_permissions.h"
#include "app/features/calendar/presentation/widgets/calendar_end_time_text.h"
#include "app/features/calendar/presentation/widgets/calendar_recurrence_texts.h"
#include "app/l10n/calendar_detail_strings.h"
#include "app/l10n/skeleton_date_format.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString capitalized(const QString& text) {
  if (text.isEmpty()) return text;
  return text.left(1).toUpper() + text.mid(1);
}

}  // namespace

EventOccurrence EventOccurrence::of(const CalendarEventDetail& event,
                                    const std::optional<foundation::DateTime>& occurrence) {
  if (!occurrence || !event.recurrence) return {event.startsAt, event.endsAt, occurrence};
  std::optional<foundation::DateTime> end;
  if (event.endsAt) end = *occurrence + (*event.endsAt - event.startsAt);
  return {*occurrence, end, occurrence};
}

bool EventOccurrence::isScopedDeletable(const CalendarEventDetail& event) const {
  return recurrenceId.has_value() && (event.recurrence.has_value() || event.masterEventId.has_value());
}

std::optional<Calendar> calendarOfEvent(const QList<Calendar>& calendars, const CalendarEventDetail& event) {
  for (const Calendar& calendar : calendars) {
    if (calendar.id == event.calendarId) return calendar;
  }
  return std::nullopt;
}

bool canManageEvent(const QList<Calendar>& calendars, const CalendarEventDetail& event,
                    const QSet<QString>& permissionCodes) {
  const std::optional<Calendar> calendar = calendarOfEvent(calendars, event);
  return calendar && canCreateEventIn(*calendar, permissionCodes);
}

QString eventWhenLine(const CalendarDetailStrings& texts, const CalendarEventDetail& event,
                      const EventOccurrence& occurrence) {
  const QString locale = texts.localeName();
  const foundation::DateTime start = occurrence.start.toLocal();
  const QString date = capitalized(SkeletonDateFormat(u"MMMMEEEEd"_s, locale).format(start.date()));
  const QString dot = u" · "_s;
  if (event.allDay) return date + dot + CalendarDetailStrings(texts).calendarDetailAllDay();
  const SkeletonDateFormat time(u"Hm"_s, locale);
  const QString from = time.format(start.toQDateTime());
  if (!occurrence.end) return date + dot + from;
  return date + dot + from + u"–"_s + calendarEndTimeText(start, *occurrence.end, locale);
}

std::optional<QString> eventRepeatLine(const CalendarDetailStrings& texts, const CalendarEventDetail& event) {
  if (!event.recurrence && !event.masterEventId) return std::nullopt;
  if (std::optional<QString> summary = recurrenceSummary(texts, event.recurrence)) return summary;
  return CalendarDetailStrings(texts).calendarDetailRepeats();
}

QString registrationCountText(const CalendarDetailStrings& texts, qint64 registeredCount,
                              std::optional<qint64> capacity) {
  if (capacity) return CalendarDetailStrings(texts).calendarDetailCountOfCapacity(registeredCount, *capacity);
  return CalendarDetailStrings(texts).calendarRegistrationCount(registeredCount);
}

QString registrationDeadlineText(const CalendarDetailStrings& texts, const foundation::DateTime& deadline,
                                 const foundation::DateTime& now) {
  const foundation::DateTime local = deadline.toLocal();
  const bool thisYear = local.year() == now.toLocal().year();
  return SkeletonDateFormat(thisYear ? u"MMMMd"_s : u"yMMMMd"_s, texts.localeName()).format(local.date());
}

QString registrationStateText(const CalendarDetailStrings& texts, const QString& state) {
  const CalendarDetailStrings s(texts);
  if (state == u"OPEN"_s) return s.calendarDetailStateOpen();
  if (state == u"FULL"_s) return s.calendarDetailStateFull();
  if (state == u"CLOSED"_s) return s.calendarDetailStateClosed();
  return state;
}

QColor registrationStateColor(const QWidget* widget, const QString& state) {
  if (state == u"OPEN"_s) return kitColors(widget).green;
  if (state == u"FULL"_s) return kitColors(widget).red;
  return kitColors(widget).labelSecondary;
}

}  // namespace halvoren
