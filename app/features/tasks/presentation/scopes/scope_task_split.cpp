#include "app/features/tasks/presentation/scopes/scope_task_split.h"

#include "app/features/tasks/domain/task_statuses.h"

namespace halvoren {

ScopeTaskSplit ScopeTaskSplit::fromTasks(const QList<Task>& tasks) {
  ScopeTaskSplit split;
  for (const Task& task : tasks) {
    if (task.status == TaskStatuses::done) {
      split.done.append(task);
    } else {
      split.open.append(task);
    }
  }
  return split;
}

}  // namespace halvoren
