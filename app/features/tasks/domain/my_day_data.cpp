#include "app/features/tasks/domain/my_day_data.h"

#include "app/features/tasks/domain/due_buckets.h"

namespace halvoren {

MyDayData MyDayData::fromTasks(const QList<Task>& tasks, const foundation::DateTime& now) {
  MyDayData day;
  for (const Task& task : tasks) {
    const DueBucket bucket = DueBuckets::bucketOf(task.dueAt, now);
    if (bucket == DueBucket::overdue) day.overdue.append(task);
    if (bucket == DueBucket::today) day.today.append(task);
  }
  return day;
}

}  // namespace halvoren
