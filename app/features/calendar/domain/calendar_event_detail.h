// CalendarEventDetail: one calendar event as the detail screen and the event form see it, with its
// recurrence (EventRecurrence), reminders, audience and registration block. Built from the server's event
// reply; every instant becomes local time; the `timezone` text is carried, never applied.
//
//   CalendarEventDetail event = co_await repository->getEvent(id);
//   if (event.recurrence) showRepeat(event.recurrence->preset);
//
// `reminderOffsets` is the reply's set of offsets sorted ascending, else its single offset, else empty. The
// reply's exdates, recurrence id and times of change are not kept. Values: equality and hash over every field
// in order, text forms "CalendarEventDetail(id: 1, …)" and "EventRecurrence(preset: WEEKLY, …)". Any thread.
#pragma once

#include "app/features/calendar/domain/event_registration.h"

#include "foundation/time/date_time.h"
#include "halvoren_api/model/calendars_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <cstddef>
#include <optional>

namespace halvoren {

struct EventRecurrence {
  // "WEEKLY", "MONTHLY_DATE" or "MONTHLY_WEEKDAY"; any other text is kept as received.
  QString preset;
  std::optional<int> interval;
  // "MONDAY" … "SUNDAY" as received; empty when absent.
  QList<QString> byWeekday;
  // 1 to 4, or -1 for the last week of the month.
  std::optional<int> monthWeek;
  std::optional<int> byMonthDay;
  std::optional<foundation::DateTime> until;
  std::optional<int> count;

  static EventRecurrence fromResponse(const api::CalendarEventRecurrence& reply);

  QString toString() const;
  bool operator==(const EventRecurrence&) const = default;
};

struct CalendarEventDetail {
  qint64 id = 0;
  qint64 calendarId = 0;
  QString title;
  std::optional<QString> description;
  std::optional<QString> location;
  foundation::DateTime startsAt;
  std::optional<foundation::DateTime> endsAt;
  std::optional<QString> timezone;
  bool allDay = false;
  std::optional<int> reminderOffsetMinutes;
  // Minutes before the start, ascending.
  QList<int> reminderOffsets;
  std::optional<EventRecurrence> recurrence;
  std::optional<api::CalendarVisibility> audience;
  std::optional<foundation::DateTime> registrationDeadline;
  std::optional<qint64> capacity;
  std::optional<EventRegistration> registration;
  // Set on an event that overrides one occurrence of a series.
  std::optional<qint64> masterEventId;
  bool isArchived = false;

  static CalendarEventDetail fromResponse(const api::CalendarEventResponse& reply);

  QString toString() const;
  bool operator==(const CalendarEventDetail&) const = default;
};

// The reminder offsets of an event reply: `reminderOffsetsMinutes` ascending when not empty, else
// [reminderOffsetMinutes] when present, else [].
QList<int> reminderOffsetsOf(const api::CalendarEventResponse& reply);

size_t qHash(const EventRecurrence& value, size_t seed = 0);
size_t qHash(const CalendarEventDetail& value, size_t seed = 0);

}  // namespace halvoren
