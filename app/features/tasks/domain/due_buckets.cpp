#include "app/features/tasks/domain/due_buckets.h"

#include "app/features/tasks/domain/task_days.h"

namespace halvoren {

QString toString(DueBucket bucket) {
  switch (bucket) {
    case DueBucket::overdue:
      return QStringLiteral("DueBucket.overdue");
    case DueBucket::today:
      return QStringLiteral("DueBucket.today");
    case DueBucket::tomorrow:
      return QStringLiteral("DueBucket.tomorrow");
    case DueBucket::thisWeek:
      return QStringLiteral("DueBucket.thisWeek");
    case DueBucket::later:
      return QStringLiteral("DueBucket.later");
    case DueBucket::noDue:
      return QStringLiteral("DueBucket.noDue");
  }
  return {};
}

DueBucket DueBuckets::bucketOf(const std::optional<foundation::DateTime>& dueAt,
                               const foundation::DateTime& now) {
  if (!dueAt) return DueBucket::noDue;
  const qint64 days = taskDaysBetween(now, *dueAt);
  if (days < 0) return DueBucket::overdue;
  if (days == 0) return DueBucket::today;
  if (days == 1) return DueBucket::tomorrow;
  const QDate today = taskDayOf(now);
  const QDate endOfWeek = today.addDays(7 - today.dayOfWeek());
  return taskDayOf(*dueAt) > endOfWeek ? DueBucket::later : DueBucket::thisWeek;
}

DueBuckets DueBuckets::fromTasks(const QList<Task>& tasks, const foundation::DateTime& now) {
  DueBuckets result;
  for (const Task& task : tasks) result.buckets[bucketOf(task.dueAt, now)].append(task);
  return result;
}

}  // namespace halvoren
