// The due times the task screens offer: every preset falls on the workday end, 18:00 local time, and the
// due sheet's presets (today, tomorrow, the coming weekend, in a week) are computed from "now" each time the
// sheet is built.
//
//   const auto due = taskDueAtWorkdayEnd(taskDayAfter(now));         // the quick move to tomorrow
//   for (const TaskDuePreset& p : taskDuePresets(now)) row(p.key, p.dueAt);
//
// Days are calendar days (QDate), so a clock change never moves a preset to another day. Pure; any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace halvoren {

inline constexpr int kTaskWorkdayEndHour = 18;

// The same calendar date at 18:00:00 local time.
foundation::DateTime taskDueAtWorkdayEnd(const foundation::DateTime& moment);
// Local midnight of the next calendar day (31 December → 1 January of the next year).
foundation::DateTime taskDayAfter(const foundation::DateTime& moment);
// Local midnight of the coming Saturday; of today on a Saturday or a Sunday.
foundation::DateTime taskDueComingWeekend(const foundation::DateTime& moment);

enum class TaskDuePresetKind { today, tomorrow, weekend, nextWeek };
enum class TaskDueHint { near, far };

struct TaskDuePreset {
  TaskDuePresetKind kind = TaskDuePresetKind::today;
  QString key;  // "task-due-today", …
  foundation::DateTime dueAt;
  TaskDueHint hint = TaskDueHint::near;

  bool operator==(const TaskDuePreset&) const = default;
};

// The four presets of the due sheet, in their order. Today's is offered even when 18:00 has passed.
QList<TaskDuePreset> taskDuePresets(const foundation::DateTime& now);

}  // namespace halvoren
