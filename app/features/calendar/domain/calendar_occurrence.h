// CalendarOccurrence: one occurrence of an event inside a window the views asked for (the merged view of all
// visible calendars). Its times are local; `dayKeys` puts it on every local day it covers, which is how the
// month grid and the agenda group it.
//
//   for (const QDate& day : occurrence.dayKeys()) byDay[day].append(occurrence);
//
// Day keys are local calendar dates (the month grid's monthGridDayKey): an occurrence from 22:00 to 02:00
// covers two days, one that ends exactly at midnight does not cover the day beginning then, an end before
// the start counts as the start, and at most 60 days are listed. Days are stepped by calendar date, so they
// stay whole across daylight-saving changes. A value: equality and hash over every field, text form
// "CalendarOccurrence(occurrenceId: …, …)". Any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

#include <cstddef>
#include <optional>

namespace halvoren {

namespace api {
struct CalendarOccurrence;
}  // namespace api

struct CalendarOccurrence {
  static constexpr int kMaxDayKeys = 60;

  QString occurrenceId;
  qint64 calendarId = 0;
  qint64 eventId = 0;
  QString title;
  std::optional<QString> description;
  std::optional<QString> location;
  foundation::DateTime start;
  std::optional<foundation::DateTime> end;
  std::optional<QString> timezone;
  bool allDay = false;
  bool isOverride = false;
  std::optional<qint64> masterEventId;
  // The series slot this occurrence fills; sent back (in UTC) when deleting it.
  std::optional<foundation::DateTime> recurrenceId;
  std::optional<QString> calendarName;
  std::optional<QString> color;

  // Every instant converted to local time; the reply's audience is not kept.
  static CalendarOccurrence fromResponse(const api::CalendarOccurrence& reply);

  // `end` when present and not before `start`, else `start`.
  foundation::DateTime effectiveEnd() const;
  // The local date of `start`.
  QDate dayKey() const;
  QList<QDate> dayKeys() const;

  QString toString() const;
  bool operator==(const CalendarOccurrence&) const = default;
};

size_t qHash(const CalendarOccurrence& value, size_t seed = 0);

}  // namespace halvoren
