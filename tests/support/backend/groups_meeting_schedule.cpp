#include "tests/support/backend/groups_meeting_schedule.h"

#include "foundation/async/clock.h"

#include <QtCore/QDateTime>
#include <QtCore/QTime>

#include <algorithm>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::DateTime;

namespace {

bool holdsMeetings(const BackendGroup& group) { return group.attendanceEnabled && !group.archivedAt; }

}  // namespace

GroupsMeetingSchedule::~GroupsMeetingSchedule() { store_.meetingsChanged = nullptr; }

void GroupsMeetingSchedule::start() {
  checkedUntil_ = store_.state().clock.now();
  store_.meetingsChanged = [this] { reschedule(); };
  reschedule();
}

DateTime GroupsMeetingSchedule::dueAt(const BackendGroup& group, const QDate& date) {
  QTime time = group.meetingTime ? QTime::fromString(*group.meetingTime, u"HH:mm") : QTime();
  if (!time.isValid()) time = QTime(0, 0);
  return DateTime::fromQDateTime(QDateTime(date, time));
}

std::optional<DateTime> GroupsMeetingSchedule::nextOccurrence(const BackendGroup& group,
                                                              const DateTime& after) {
  if (!group.dayOfWeek) return std::nullopt;
  QDate day = after.toQDateTime().toLocalTime().date();
  while (day.dayOfWeek() != *group.dayOfWeek) day = day.addDays(1);
  DateTime at = dueAt(group, day);
  if (!at.isAfter(after)) at = dueAt(group, day.addDays(7));
  return at;
}

void GroupsMeetingSchedule::reschedule() {
  if (!checkedUntil_) return;
  std::optional<DateTime> earliest;
  const auto consider = [&](const DateTime& at) {
    if (!earliest || at.isBefore(*earliest)) earliest = at;
  };
  for (const auto& [id, group] : store_.groups) {
    if (!holdsMeetings(group)) continue;
    if (const auto next = nextOccurrence(group, *checkedUntil_)) consider(*next);
    for (const BackendGroupMeeting& m : group.meetings) {
      if (!m.announced && m.status != u"SUBMITTED") consider(dueAt(group, m.date));
    }
  }
  if (!earliest) {
    timer_.cancel();
    return;
  }
  const qint64 waitMs =
      std::max<qint64>(0, earliest->millisecondsSinceEpoch() - store_.state().clock.nowMs());
  timer_ = store_.state().clock.singleShot(std::chrono::milliseconds(waitMs), [this] { runDue(); });
}

void GroupsMeetingSchedule::runDue() {
  const DateTime now = store_.state().clock.now();
  for (auto& [id, group] : store_.groups) {
    if (!holdsMeetings(group)) continue;
    // Only the latest weekly time that passed counts: a backend that slept for weeks makes one meeting.
    std::optional<DateTime> passed;
    for (auto at = nextOccurrence(group, *checkedUntil_); at && !at->isAfter(now);
         at = nextOccurrence(group, *at))
      passed = at;
    if (passed) {
      const QDate date = passed->toQDateTime().toLocalTime().date();
      const bool made = std::any_of(group.meetings.begin(), group.meetings.end(),
                                    [&](const BackendGroupMeeting& m) { return m.date == date; });
      if (!made) {
        const auto at = std::find_if(group.meetings.begin(), group.meetings.end(),
                                     [&](const BackendGroupMeeting& m) { return m.date > date; });
        group.meetings.insert(at, BackendGroupMeeting{.id = store_.nextMeetingId++, .date = date});
      }
    }
    for (BackendGroupMeeting& m : group.meetings) {
      if (!m.announced && m.status != u"SUBMITTED" && !dueAt(group, m.date).isAfter(now))
        store_.announceSurvey(group, m, u"DUE"_s);
    }
  }
  checkedUntil_ = now;
  reschedule();
}

}  // namespace halvoren::testing
