#include "app/features/tasks/presentation/task_count_texts.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString withProgress(const QString& title, int done, int total) {
  if (total <= 0) return title;
  return title + u"  "_s + QString::number(done) + u'/' + QString::number(total);
}

}  // namespace

QString taskDaySummary(const TasksStrings& counts, const TasksScreensStrings& strings, int total,
                       int overdue) {
  const QString tasks = counts.tasksCountTasks(total);
  if (overdue <= 0) return tasks;
  return strings.tasksDaySummaryJoin(tasks, counts.tasksCountOverdue(overdue));
}

QString taskChecklistTitle(const TasksScreensStrings& strings, int done, int total) {
  return withProgress(strings.tasksCardChecklistTitle(), done, total);
}

QString taskSubtasksTitle(const TasksScreensStrings& strings, int done, int total) {
  return withProgress(strings.tasksCardSubtasksTitle(), done, total);
}

}  // namespace halvoren
