#include "app/features/tasks/domain/project_progress.h"

#include "app/features/tasks/domain/task_statuses.h"

#include <QtCore/QSet>

namespace halvoren {

QHash<qint64, ProjectProgress> directProjectProgress(const QList<ProjectTaskStatRow>& rows,
                                                     const foundation::DateTime& now) {
  QHash<qint64, ProjectProgress> progress;
  for (const ProjectTaskStatRow& row : rows) {
    ProjectProgress& p = progress[row.projectId];
    ++p.total;
    if (TaskStatuses::isTerminal(row.status)) ++p.done;
    std::optional<foundation::DateTime> due;
    if (row.dueAtMs) due = foundation::DateTime::fromMillisecondsSinceEpoch(*row.dueAtMs);
    if (TaskStatuses::isOverdue(due, now, row.status)) ++p.overdue;
  }
  return progress;
}

ProjectProgress rolledProjectProgress(qint64 projectId, const QList<TaskProject>& projects,
                                      const QHash<qint64, ProjectProgress>& direct) {
  QHash<qint64, QList<qint64>> children;
  for (const TaskProject& p : projects) {
    if (p.parentId) children[*p.parentId].append(p.id);
  }
  // Iterative walk with a visited set: deep hierarchies cannot exhaust the stack and cycles end.
  ProjectProgress total;
  QSet<qint64> visited{projectId};
  QList<qint64> pending{projectId};
  while (!pending.isEmpty()) {
    const qint64 id = pending.takeLast();
    total += direct.value(id);
    for (qint64 child : children.value(id)) {
      if (visited.contains(child)) continue;
      visited.insert(child);
      pending.append(child);
    }
  }
  return total;
}

}  // namespace halvoren
