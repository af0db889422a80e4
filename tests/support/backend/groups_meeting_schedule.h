// GroupsMeetingSchedule: the weekly meetings of the small groups on the local test backend, on the
// backend's clock. When a group's meeting time comes (its weekday and meeting time, midnight without a time)
// the day's meeting is made unless there is one, and the group's people are told on their user channels that
// its survey can be filled in; a meeting made ahead of its day is announced the same way when its day comes.
//
//   GroupsMeetingSchedule schedule(groups);
//   schedule.start();          // after the seed: what lies before now is never made or announced again
//
// The store's `meetingsChanged` hook re-arms the timer after a meeting is made or removed and after a
// group's schedule changes. Times are the backend's local time. Test equipment; UI thread only; the store
// outlives it.
#pragma once

#include "foundation/async/timer.h"
#include "foundation/time/date_time.h"
#include "tests/support/backend/groups_store.h"

#include <QtCore/QDate>

#include <optional>

namespace halvoren::testing {

class GroupsMeetingSchedule {
 public:
  explicit GroupsMeetingSchedule(GroupsStore& store) : store_(store) {}
  ~GroupsMeetingSchedule();
  GroupsMeetingSchedule(const GroupsMeetingSchedule&) = delete;
  GroupsMeetingSchedule& operator=(const GroupsMeetingSchedule&) = delete;

  void start();
  // Arms the timer for the earliest meeting still to fall due.
  void reschedule();

  // When a meeting of the group on `date` falls due: that day at the group's meeting time.
  static foundation::DateTime dueAt(const BackendGroup& group, const QDate& date);
  // The group's first weekly meeting time after `after`; none without a weekday.
  static std::optional<foundation::DateTime> nextOccurrence(const BackendGroup& group,
                                                            const foundation::DateTime& after);

 private:
  void runDue();

  GroupsStore& store_;
  foundation::Timer timer_;
  // Meeting times up to here have been dealt with.
  std::optional<foundation::DateTime> checkedUntil_;
};

}  // namespace halvoren::testing
