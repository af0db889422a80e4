#include "app/features/tasks/domain/tasks_calendar.h"

#include "app/features/tasks/domain/task_days.h"

#include <algorithm>

namespace halvoren {

TasksCalendar TasksCalendar::fromTasks(const QList<Task>& tasks, const foundation::DateTime& now) {
  TasksCalendar calendar;
  calendar.now = now;
  for (const Task& task : tasks) {
    if (task.dueAt) calendar.byDay[taskDayOf(*task.dueAt)].append(task);
  }
  return calendar;
}

QList<Task> TasksCalendar::tasksOn(const foundation::DateTime& day) const {
  return byDay.value(taskDayOf(day));
}

int TasksCalendar::overdueOn(const foundation::DateTime& day) const {
  const auto tasks = byDay.constFind(taskDayOf(day));
  if (tasks == byDay.cend()) return 0;
  return int(std::count_if(tasks->begin(), tasks->end(), [this](const Task& t) { return t.isOverdue(now); }));
}

}  // namespace halvoren
