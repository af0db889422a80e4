// The days of an event's programme and the sessions of one day, in the device's local time.
//
//   const QList<ScheduleDay> days = scheduleDays(schedule);
//   const std::optional<ScheduleDay> shown = defaultScheduleDay(days, clockNow);
//   const QList<EventSession> today = sessionsOnDate(schedule.sessions, shown->date);
//
// Pure functions of their arguments; any thread.
#pragma once

#include "app/features/events/domain/event_schedule.h"

#include "foundation/time/date_time.h"

#include <QtCore/QDate>
#include <QtCore/QList>

#include <optional>

namespace halvoren {

// One day of the programme: local midnight of that calendar day.
struct ScheduleDay {
  foundation::DateTime date;

  QDate localDate() const { return date.date(); }
  bool operator==(const ScheduleDay&) const = default;
};

// Local midnight of the calendar day on which `instant` falls in the device's zone.
foundation::DateTime dateOnly(const foundation::DateTime& instant);

// Start ascending, then id ascending: the order of a day's programme.
bool byStartThenId(const EventSession& a, const EventSession& b);

// Every day from the event's first day through its last (at most 31 of them), plus the start day of each
// session, without repeats, ascending.
QList<ScheduleDay> scheduleDays(const EventSchedule& schedule);

// The sessions that start on the local day of `date`, in programme order. A session running past midnight
// belongs only to the day it starts on.
QList<EventSession> sessionsOnDate(const QList<EventSession>& sessions, const foundation::DateTime& date);

// The first day on or after today's date, else (the event is over) the last day; none without days.
std::optional<ScheduleDay> defaultScheduleDay(const QList<ScheduleDay>& days,
                                              const foundation::DateTime& now);

// Whether some session takes sign-ups right now (requires registration and the server says it is open).
bool hasOpenRegistration(const EventSchedule& schedule);

}  // namespace halvoren
