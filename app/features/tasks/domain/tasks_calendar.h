// TasksCalendar: the user's open tasks with a due date, by local calendar day, for the task calendar; built
// at `now`, against which its overdue marks are judged.
//
//   const TasksCalendar calendar = TasksCalendar::fromTasks(planningTasks, now);
//   if (calendar.hasOverdue(day)) paintRedDot(day);
//   for (const Task& t : calendar.tasksOn(day)) …
//
// Tasks without a due date are left out; each day keeps the order of the given list. The day of a moment is
// its local date, the same key as the month grid's. Pure; any thread.
#pragma once

#include "app/features/tasks/domain/task.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QList>

namespace halvoren {

struct TasksCalendar {
  QHash<QDate, QList<Task>> byDay;
  foundation::DateTime now = foundation::DateTime::fromMillisecondsSinceEpoch(0);

  static TasksCalendar empty() { return {}; }
  static TasksCalendar fromTasks(const QList<Task>& tasks, const foundation::DateTime& now);

  // The tasks due on the local day of `day`.
  QList<Task> tasksOn(const foundation::DateTime& day) const;
  bool hasTasks(const foundation::DateTime& day) const { return !tasksOn(day).isEmpty(); }
  // A task of that day is overdue at `now`.
  bool hasOverdue(const foundation::DateTime& day) const { return overdueOn(day) > 0; }
  // How many tasks of that day are overdue at `now`.
  int overdueOn(const foundation::DateTime& day) const;

  bool operator==(const TasksCalendar&) const = default;
};

}  // namespace halvoren
