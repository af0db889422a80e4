// The calendar arithmetic of the task lists: the day of a moment is its local calendar date, days are counted
// between local dates (so a day of 23 or 25 hours at a clock change still counts as one), and weeks run from
// Monday to Sunday.
//
//   const int d = taskDaysBetween(now, *task.dueAt);   // 0 today, 1 tomorrow, -1 yesterday
//
// Pure; any thread. Local time is the device's.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QDate>

namespace halvoren {

inline QDate taskDayOf(const foundation::DateTime& moment) { return moment.toLocal().date(); }

// Whole calendar days from the day of `from` to the day of `to`.
inline qint64 taskDaysBetween(const foundation::DateTime& from, const foundation::DateTime& to) {
  return taskDayOf(from).daysTo(taskDayOf(to));
}

}  // namespace halvoren
