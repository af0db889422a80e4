#include "app/features/tasks/domain/my_tasks_counts.h"

#include "app/features/tasks/domain/task_statuses.h"

namespace halvoren {
namespace {

bool isOverdueRow(const TaskCountRow& row, const foundation::DateTime& now) {
  std::optional<foundation::DateTime> due;
  if (row.dueAtMs) due = foundation::DateTime::fromMillisecondsSinceEpoch(*row.dueAtMs);
  return TaskStatuses::isOverdue(due, now, row.status);
}

const QString statusNew = QStringLiteral("NEW");
const QString statusPendingReview = QStringLiteral("PENDING_REVIEW");

}  // namespace

MyTasksCounts MyTasksCounts::fromRows(const QList<TaskCountRow>& rows, const foundation::DateTime& now) {
  MyTasksCounts counts;
  for (const TaskCountRow& row : rows) {
    if (TaskStatuses::isTerminal(row.status)) continue;
    const bool overdue = isOverdueRow(row, now);
    const bool isNew = row.status == statusNew;
    if ((row.roleDo || row.roleHelp) && (overdue || isNew)) ++counts.doing;
    if (row.roleDelegated && (row.status == statusPendingReview || overdue)) ++counts.delegated;
    if (row.roleHelp && overdue) ++counts.helping;
  }
  return counts;
}

int attentionCountFromRows(const QList<TaskCountRow>& rows, const foundation::DateTime& now) {
  int count = 0;
  for (const TaskCountRow& row : rows) {
    if (TaskStatuses::isTerminal(row.status)) continue;
    const bool doIt = row.roleDo && (row.status == statusNew || isOverdueRow(row, now));
    const bool review = row.roleDelegated && row.status == statusPendingReview;
    if (doIt || review) ++count;
  }
  return count;
}

}  // namespace halvoren
