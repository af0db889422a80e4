#include "app/features/tasks/presentation/projects/project_progress_texts.h"

#include <algorithm>
#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

double projectDoneFraction(const ProjectProgress& progress) {
  if (progress.total == 0) return 0;
  return std::clamp(static_cast<double>(progress.done) / progress.total, 0.0, 1.0);
}

int projectDonePercent(const ProjectProgress& progress) {
  if (progress.total == 0) return 0;
  // std::round takes halves away from zero.
  return static_cast<int>(std::round(static_cast<double>(progress.done) * 100.0 / progress.total));
}

QString projectCountLine(const TasksStrings& counts, const ProjectProgress& progress) {
  QString line = counts.tasksCountTasks(progress.total);
  if (progress.overdue > 0) line += u" · "_s + counts.tasksCountOverdue(progress.overdue);
  return line;
}

QString projectOverviewProgressText(const TasksStrings& counts, const TasksProjectsStrings& strings,
                                    const ProjectProgress& progress) {
  return strings.tasksProjectProgressJoin(projectDonePercent(progress), projectCountLine(counts, progress));
}

}  // namespace halvoren
