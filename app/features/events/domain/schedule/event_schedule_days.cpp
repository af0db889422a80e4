#include "app/features/events/domain/schedule/event_schedule_days.h"

#include <algorithm>
#include <set>

namespace halvoren {

namespace {

using foundation::DateTime;

// A date-only value of the server (an event's first and last day) is its stored calendar date, whatever the
// zone it was written in.
QDate storedDate(const DateTime& value) { return QDate(value.year(), value.month(), value.day()); }

DateTime localMidnight(const QDate& date) { return DateTime::local(date.year(), date.month(), date.day()); }

constexpr int kMaxRangeDays = 31;

}  // namespace

DateTime dateOnly(const DateTime& instant) { return localMidnight(instant.toLocal().date()); }

bool byStartThenId(const EventSession& a, const EventSession& b) {
  if (a.startsAt.microsecondsSinceEpoch() != b.startsAt.microsecondsSinceEpoch()) {
    return a.startsAt.isBefore(b.startsAt);
  }
  return a.id < b.id;
}

QList<ScheduleDay> scheduleDays(const EventSchedule& schedule) {
  std::set<QDate> dates;
  const QDate last = storedDate(schedule.event.endsOn);
  QDate day = storedDate(schedule.event.startsOn);
  for (int added = 0; day.isValid() && day <= last && added < kMaxRangeDays; ++added) {
    dates.insert(day);
    day = day.addDays(1);
  }
  for (const EventSession& session : schedule.sessions) dates.insert(session.startsAt.toLocal().date());
  QList<ScheduleDay> days;
  days.reserve(static_cast<qsizetype>(dates.size()));
  for (const QDate& date : dates) days.append(ScheduleDay{localMidnight(date)});
  return days;
}

QList<EventSession> sessionsOnDate(const QList<EventSession>& sessions, const DateTime& date) {
  const QDate wanted = date.toLocal().date();
  QList<EventSession> result;
  for (const EventSession& session : sessions) {
    if (session.startsAt.toLocal().date() == wanted) result.append(session);
  }
  std::stable_sort(result.begin(), result.end(), byStartThenId);
  return result;
}

std::optional<ScheduleDay> defaultScheduleDay(const QList<ScheduleDay>& days, const DateTime& now) {
  if (days.isEmpty()) return std::nullopt;
  const QDate today = now.toLocal().date();
  for (const ScheduleDay& day : days) {
    if (day.localDate() >= today) return day;
  }
  return days.last();
}

bool hasOpenRegistration(const EventSchedule& schedule) {
  return std::any_of(schedule.sessions.begin(), schedule.sessions.end(),
                     [](const EventSession& s) { return s.requiresRegistration && s.registrationOpen; });
}

}  // namespace halvoren
