#include "app/features/calendar/domain/calendar_occurrence.h"

#include "app/core/utils/record_text_form.h"
#include "app/features/calendar/domain/calendar_record_support.h"

#include "foundation/time/calendar.h"
#include "halvoren_api/model/calendars_models.h"

namespace halvoren {

CalendarOccurrence CalendarOccurrence::fromResponse(const api::CalendarOccurrence& reply) {
  CalendarOccurrence out;
  out.occurrenceId = reply.occurrenceId;
  out.calendarId = reply.calendarId;
  out.eventId = reply.eventId;
  out.title = reply.title;
  out.description = reply.description;
  out.location = reply.location;
  out.start = reply.occurrenceStart.toLocal();
  out.end = localOf(reply.occurrenceEnd);
  out.timezone = reply.timezone;
  out.allDay = reply.allDay;
  out.isOverride = reply.isOverride;
  out.masterEventId = reply.masterEventId;
  out.recurrenceId = localOf(reply.recurrenceId);
  out.calendarName = reply.calendarName;
  out.color = reply.color;
  return out;
}

foundation::DateTime CalendarOccurrence::effectiveEnd() const {
  if (end && !end->isBefore(start)) return *end;
  return start;
}

QDate CalendarOccurrence::dayKey() const { return start.toLocal().date(); }

QList<QDate> CalendarOccurrence::dayKeys() const {
  const QDate first = dayKey();
  const foundation::DateTime last = effectiveEnd().toLocal();
  QDate lastDay = last.date();
  // An occurrence that ends exactly at a midnight does not cover the day that begins then.
  if (lastDay > first && last == foundation::startOfLocalDay(lastDay)) lastDay = lastDay.addDays(-1);
  QList<QDate> keys;
  for (QDate day = first; day <= lastDay && keys.size() < kMaxDayKeys; day = day.addDays(1)) keys.append(day);
  if (keys.isEmpty()) keys.append(first);
  return keys;
}

QString CalendarOccurrence::toString() const {
  return RecordTextForm(u"CalendarOccurrence")
      .field(u"occurrenceId", occurrenceId)
      .field(u"calendarId", calendarId)
      .field(u"eventId", eventId)
      .field(u"title", title)
      .field(u"description", description)
      .field(u"location", location)
      .field(u"start", start)
      .field(u"end", end)
      .field(u"timezone", timezone)
      .field(u"allDay", allDay)
      .field(u"isOverride", isOverride)
      .field(u"masterEventId", masterEventId)
      .field(u"recurrenceId", recurrenceId)
      .field(u"calendarName", calendarName)
      .field(u"color", color)
      .text();
}

size_t qHash(const CalendarOccurrence& value, size_t seed) {
  const size_t head =
      qHashMulti(seed, value.occurrenceId, value.calendarId, value.eventId, value.title,
                 hashOf(value.description), hashOf(value.location), value.start, hashOf(value.end));
  return qHashMulti(head, hashOf(value.timezone), value.allDay, value.isOverride, hashOf(value.masterEventId),
                    hashOf(value.recurrenceId), hashOf(value.calendarName), hashOf(value.color));
}

}  // namespace halvoren
