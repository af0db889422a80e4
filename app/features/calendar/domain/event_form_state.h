// EventFormState: the draft of the calendar event form — what each control of the form shows, the repeat
// choice with its panels, the audience, the reminders and the messages under the fields. Changed only by
// copies with fields replaced (EventFormController does it); equal when every field is equal, the weekday
// set compared as a set and the reminders in order.
//
//   EventFormState next = controller->state();
//   next.endTime = std::nullopt;                 // an event without end
//   const foundation::DateTime starts = eventFormStartsAt(next);
//
// Every date and time here is the device's local wall clock: a "day" is a local date-time (normally at
// midnight), a time of day a QTime with hour and minute only. The conversion to UTC happens when a request
// is sent. Values; any thread.
#pragma once

#include "foundation/time/date_time.h"
#include "halvoren_api/model/calendars_models.h"
#include "halvoren_api/model/workspaces_models.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTime>

#include <optional>
#include <variant>

namespace halvoren {

// The order is the order of the choices in the repeat sheet.
enum class RecurrenceOption { none, weekly, monthlyDate, monthly, customWeekly };
enum class RecurrenceEnd { never, until, count };

// "RecurrenceOption.weekly", "RecurrenceEnd.count".
QString toString(RecurrenceOption option);
QString toString(RecurrenceEnd end);

// "MONDAY" … "SUNDAY": the fixed week order every weekday list is written in.
const QStringList& eventWeekdayCodes();
// The code of the date's weekday.
QString eventWeekdayOf(const QDate& date);
// The week of the month the date falls in: 1-4 for days 1-28, -1 (the last week) for days 29-31.
int eventMonthWeekOf(const QDate& date);

// Local midnight of the date `days` calendar days after `day`'s date: built from the date, so that it stays on
// midnight across daylight-saving changes and month ends.
foundation::DateTime eventFormDayAfter(const foundation::DateTime& day, int days);

// Who may see an event. Each variant is a value; names are for display only and never sent.
struct EventAudienceNone {
  bool operator==(const EventAudienceNone&) const = default;
};
struct EventAudienceNamed {
  qint64 audienceId = 0;
  std::optional<QString> name;
  bool operator==(const EventAudienceNamed&) const = default;
};
struct EventAudienceCollective {
  // "MINISTRY" or "GROUP".
  QString ownerType;
  qint64 ownerId = 0;
  std::optional<QString> name;
  bool operator==(const EventAudienceCollective&) const = default;
};
struct EventAudienceCustom {
  api::AudienceSpec spec;
  bool operator==(const EventAudienceCustom&) const = default;
};

class EventAudience {
 public:
  using Value =
      std::variant<EventAudienceNone, EventAudienceNamed, EventAudienceCollective, EventAudienceCustom>;

  EventAudience() = default;
  EventAudience(EventAudienceNone value) : value_(value) {}
  EventAudience(EventAudienceNamed value) : value_(std::move(value)) {}
  EventAudience(EventAudienceCollective value) : value_(std::move(value)) {}
  EventAudience(EventAudienceCustom value) : value_(std::move(value)) {}

  // What a stored event's visibility reads as: a saved audience by its id (no name), a plain ministry or group
  // as a collective audience, any other definition as a custom one held unchanged; none without one.
  static EventAudience fromVisibility(const std::optional<api::CalendarVisibility>& visibility);
  // What is sent for this audience; none for EventAudienceNone.
  std::optional<api::CalendarVisibility> toVisibility() const;

  const Value& value() const { return value_; }
  template <typename T>
  const T* as() const {
    return std::get_if<T>(&value_);
  }
  bool isNone() const { return std::holds_alternative<EventAudienceNone>(value_); }

  bool operator==(const EventAudience&) const = default;

 private:
  Value value_;
};

// "EventAudienceNone()", "EventAudienceNamed(audienceId: 4, name: Youth)", …
QString toString(const EventAudience& audience);
size_t qHash(const EventAudience& audience, size_t seed = 0);

struct EventFormState {
  std::optional<qint64> calendarId;
  // As typed: trimmed only when sent.
  QString title;
  QString description;
  QString location;
  // The day the event starts.
  foundation::DateTime day;
  // Kept while allDay is set, so that switching it off again restores the times.
  QTime startTime;
  // None: the start day.
  std::optional<foundation::DateTime> endDay;
  // None: an event without end.
  std::optional<QTime> endTime;
  bool allDay = false;
  RecurrenceOption recurrence = RecurrenceOption::none;
  // Weekday codes of weekly and customWeekly; survives switching to another choice and back.
  QSet<QString> weekdays;
  RecurrenceEnd recurrenceEnd = RecurrenceEnd::never;
  std::optional<foundation::DateTime> until;
  int count = 10;
  // 2-52.
  int customWeeks = 3;
  // 1-31; none until a day of the month was chosen.
  std::optional<int> byMonthDay;
  std::optional<QString> monthlyWeekday;
  // 1-4, or -1 for the last week.
  int monthWeek = 1;
  // The remembered create defaults have been applied to this form (once per form).
  bool prefillApplied = false;
  EventAudience audience;
  // Minutes before the start, ascending, no repeats.
  QList<int> reminderOffsets;
  bool submitting = false;
  std::optional<QString> titleError;
  std::optional<QString> weekdaysError;
  std::optional<QString> endError;
  std::optional<QString> submitError;

  // The date of endDay, else of day.
  foundation::DateTime effectiveEndDay() const;
  // Whole days from day to effectiveEndDay (may be negative).
  int endDayOffset() const;
  // byMonthDay, else the day of the month of day: what the month-day grid shows selected.
  int effectiveMonthDay() const;

  bool operator==(const EventFormState&) const = default;
};

// "EventFormState(calendarId: …, title: …, …, submitError: …)": every field in declared order.
QString toString(const EventFormState& state);
size_t qHash(const EventFormState& state, size_t seed = 0);

// The start of the event: day at 00:00 when all day, else day at startTime.
foundation::DateTime eventFormStartsAt(const EventFormState& state);
// The end: effectiveEndDay at 23:59 when all day; none for a timed event without end time; else
// effectiveEndDay at endTime.
std::optional<foundation::DateTime> eventFormEndsAt(const EventFormState& state);
// The length in minutes, counting whole days between the two days; none when all day or without end time.
std::optional<int> eventFormSpanMinutes(const EventFormState& state);

// The end of an event of `minutes` starting on `day` at `start`: the end day moves on by whole days past
// midnight (a 60-minute event at 23:00 ends 00:00 the next day).
struct EventFormEnd {
  foundation::DateTime day;
  QTime time;
  bool operator==(const EventFormEnd&) const = default;
};
EventFormEnd eventFormEndFrom(const foundation::DateTime& day, const QTime& start, int minutes);

}  // namespace halvoren
