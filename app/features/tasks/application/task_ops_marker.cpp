#include "app/features/tasks/application/task_ops_marker.h"

namespace halvoren {

QHash<QString, TaskOpsMarker> foldTaskOpsMarkers(const QList<TaskOpEntity>& rows) {
  QHash<QString, TaskOpsMarker> markers;
  for (const TaskOpEntity& row : rows) {
    TaskOpsMarker& marker = markers[row.taskLocalKey];
    if (row.status != QStringLiteral("failed")) {
      ++marker.pendingCount;
      continue;
    }
    if (!marker.failedOpId) marker.failedOpId = row.opId;
    if (!marker.failedErrorCode) marker.failedErrorCode = row.lastErrorCode;
  }
  return markers;
}

}  // namespace halvoren
