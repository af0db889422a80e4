// The entries of one day's programme: single sessions and choice slots of parallel seminars; the member's
// status in a slot; the conflicts between the member's sign-ups; the day summary and the now line's place.
//
//   const QList<ScheduleEntry> entries = scheduleDayEntries(schedule, day.date);
//   const DaySummary summary = daySummary(entries, mySchedule, clockNow);
//   const NowLinePosition line = nowLinePosition(entries, clockNow);
//   if (const auto* over = std::get_if<NowLineOver>(&line)) drawLineAcross(over->index, over->fraction);
//
// Records are values compared field by field. Pure functions; any thread.
#pragma once

#include "app/features/events/domain/event_my_schedule.h"
#include "app/features/events/domain/event_schedule.h"
#include "app/features/events/domain/session_registration_availability.h"

#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>
#include <variant>

namespace halvoren {

enum class ScheduleTimeState { upcoming, current, past };
// "ScheduleTimeState.upcoming" and so on.
QString toString(ScheduleTimeState state);

// `past` once `end` is not after `now`, `upcoming` before `start`, else `current` (start inclusive, end
// exclusive).
ScheduleTimeState timeState(const foundation::DateTime& start, const foundation::DateTime& end,
                            const foundation::DateTime& now);

// A single session, or a choice slot: two or more overlapping sessions of which at least two take sign-ups
// (it may also hold overlapping sessions without sign-up). Sessions are in programme order, never empty.
struct ScheduleEntry {
  enum class Kind { single, choice };
  Kind kind = Kind::single;
  QList<EventSession> sessions;

  bool isChoice() const { return kind == Kind::choice; }
  // The first session's id: the slot id of a choice entry.
  qint64 id() const;
  // The earliest start and the latest end of its sessions.
  foundation::DateTime start() const;
  foundation::DateTime end() const;

  bool operator==(const ScheduleEntry&) const = default;
};

// The member's status in a choice slot.
struct ChoiceChosen {
  QList<qint64> sessionIds;  // the slot's actively signed-up sessions, in slot order
  bool operator==(const ChoiceChosen&) const = default;
};
struct ChoiceNeedsChoice {
  bool operator==(const ChoiceNeedsChoice&) const = default;
};
struct ChoiceOptional {
  bool operator==(const ChoiceOptional&) const = default;
};
struct ChoiceUnavailable {
  SessionRegistrationAvailability reason = SessionRegistrationAvailability::closed;
  std::optional<foundation::DateTime> opensAt;  // only with notYetOpen
  bool operator==(const ChoiceUnavailable&) const = default;
};
using ChoiceStatus = std::variant<ChoiceChosen, ChoiceNeedsChoice, ChoiceOptional, ChoiceUnavailable>;
QString toString(const ChoiceStatus& status);
size_t qHash(const ChoiceStatus& status, size_t seed = 0);

// The member's status in `entry` at `now`; `mySchedule` may be absent (not loaded or failed).
ChoiceStatus choiceStatus(const ScheduleEntry& entry, const EventMySchedule* mySchedule,
                          const foundation::DateTime& now);

// Whether the member has an active registration for the session.
bool isSignedUp(const EventMySchedule* mySchedule, qint64 sessionId);

// Groups one day's sessions into entries: parts of sessions are dropped; overlapping sessions form a
// cluster (touching ones do not); a cluster with two or more sessions that take sign-ups is one choice
// entry, any other cluster gives one single entry per session.
QList<ScheduleEntry> scheduleEntries(const QList<EventSession>& sessionsOfDay);
// scheduleEntries of the sessions that start on `date`'s local day.
QList<ScheduleEntry> scheduleDayEntries(const EventSchedule& schedule, const foundation::DateTime& date);

// The ids of the member's actively signed-up sessions that overlap another of them (on any day); empty
// without a member's schedule.
QSet<qint64> conflictingRegistrationIds(const EventMySchedule* mySchedule);

struct DaySummary {
  int itemCount = 0;  // single entries plus the sessions picked in slots
  int choiceCount = 0;
  int needsChoiceCount = 0;
  std::optional<int> firstNeedsChoiceIndex;
  bool operator==(const DaySummary&) const = default;
};
QString toString(const DaySummary& summary);
size_t qHash(const DaySummary& summary, size_t seed = 0);
DaySummary daySummary(const QList<ScheduleEntry>& entries, const EventMySchedule* mySchedule,
                      const foundation::DateTime& now);

// The now line just before entry `index` (the number of entries: after the last).
struct NowLineBetween {
  int index = 0;
  bool operator==(const NowLineBetween&) const = default;
};
// The now line across entry `index`, at `fraction` (0..1) of its span.
struct NowLineOver {
  int index = 0;
  double fraction = 0;
  bool operator==(const NowLineOver&) const = default;
};
using NowLinePosition = std::variant<NowLineBetween, NowLineOver>;
QString toString(const NowLinePosition& position);
size_t qHash(const NowLinePosition& position, size_t seed = 0);
NowLinePosition nowLinePosition(const QList<ScheduleEntry>& entries, const foundation::DateTime& now);

}  // namespace halvoren
