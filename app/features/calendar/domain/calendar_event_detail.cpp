#include "app/features/calendar/domain/calendar_event_detail.h"

#include "app/core/utils/record_text_form.h"
#include "app/features/calendar/domain/calendar_record_support.h"

#include <algorithm>

namespace halvoren {

namespace {

std::optional<int> intOf(const std::optional<qint64>& value) {
  if (!value) return std::nullopt;
  return int(*value);
}

QString audienceText(const std::optional<api::CalendarVisibility>& audience) {
  return audience ? audience->toString() : QStringLiteral("null");
}

}  // namespace

EventRecurrence EventRecurrence::fromResponse(const api::CalendarEventRecurrence& reply) {
  EventRecurrence out;
  out.preset = reply.preset;
  out.interval = intOf(reply.interval);
  out.byWeekday = reply.byWeekday.value_or(QList<QString>());
  out.monthWeek = intOf(reply.monthWeek);
  out.byMonthDay = intOf(reply.byMonthDay);
  out.until = localOf(reply.until);
  out.count = intOf(reply.count);
  return out;
}

QString EventRecurrence::toString() const {
  return RecordTextForm(u"EventRecurrence")
      .field(u"preset", preset)
      .field(u"interval", interval)
      .field(u"byWeekday", byWeekday)
      .field(u"monthWeek", monthWeek)
      .field(u"byMonthDay", byMonthDay)
      .field(u"until", until)
      .field(u"count", count)
      .text();
}

QList<int> reminderOffsetsOf(const api::CalendarEventResponse& reply) {
  if (reply.reminderOffsetsMinutes && !reply.reminderOffsetsMinutes->isEmpty()) {
    QList<int> offsets;
    offsets.reserve(reply.reminderOffsetsMinutes->size());
    for (const qint64 minutes : *reply.reminderOffsetsMinutes) offsets.append(int(minutes));
    std::sort(offsets.begin(), offsets.end());
    return offsets;
  }
  if (reply.reminderOffsetMinutes) return {int(*reply.reminderOffsetMinutes)};
  return {};
}

CalendarEventDetail CalendarEventDetail::fromResponse(const api::CalendarEventResponse& reply) {
  CalendarEventDetail out;
  out.id = reply.id;
  out.calendarId = reply.calendarId;
  out.title = reply.title;
  out.description = reply.description;
  out.location = reply.location;
  out.startsAt = reply.startsAt.toLocal();
  out.endsAt = localOf(reply.endsAt);
  out.timezone = reply.timezone;
  out.allDay = reply.allDay;
  out.reminderOffsetMinutes = intOf(reply.reminderOffsetMinutes);
  out.reminderOffsets = reminderOffsetsOf(reply);
  if (reply.recurrence) out.recurrence = EventRecurrence::fromResponse(*reply.recurrence);
  out.audience = reply.audience;
  out.registrationDeadline = localOf(reply.registrationDeadline);
  out.capacity = reply.capacity;
  if (reply.registration) out.registration = EventRegistration::fromResponse(*reply.registration);
  out.masterEventId = reply.masterEventId;
  out.isArchived = reply.isArchived;
  return out;
}

QString CalendarEventDetail::toString() const {
  return RecordTextForm(u"CalendarEventDetail")
      .field(u"id", id)
      .field(u"calendarId", calendarId)
      .field(u"title", title)
      .field(u"description", description)
      .field(u"location", location)
      .field(u"startsAt", startsAt)
      .field(u"endsAt", endsAt)
      .field(u"timezone", timezone)
      .field(u"allDay", allDay)
      .field(u"reminderOffsetMinutes", reminderOffsetMinutes)
      .field(u"reminderOffsets", reminderOffsets)
      .field(u"recurrence", recurrence)
      .field(u"audience", audienceText(audience))
      .field(u"registrationDeadline", registrationDeadline)
      .field(u"capacity", capacity)
      .field(u"registration", registration)
      .field(u"masterEventId", masterEventId)
      .field(u"isArchived", isArchived)
      .text();
}

size_t qHash(const EventRecurrence& value, size_t seed) {
  return qHashMulti(seed, value.preset, hashOf(value.interval), hashOf(value.byWeekday),
                    hashOf(value.monthWeek), hashOf(value.byMonthDay), hashOf(value.until),
                    hashOf(value.count));
}

size_t qHash(const CalendarEventDetail& value, size_t seed) {
  const size_t head = qHashMulti(seed, value.id, value.calendarId, value.title, hashOf(value.description),
                                 hashOf(value.location), value.startsAt, hashOf(value.endsAt),
                                 hashOf(value.timezone), value.allDay);
  return qHashMulti(head, hashOf(value.reminderOffsetMinutes), hashOf(value.reminderOffsets),
                    hashOf(value.recurrence), hashOf(value.audience), hashOf(value.registrationDeadline),
                    hashOf(value.capacity), hashOf(value.registration), hashOf(value.masterEventId),
                    value.isArchived);
}

}  // namespace halvoren
