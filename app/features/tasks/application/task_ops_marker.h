// TaskOpsMarker: what one task still has in the operation queue: how many changes are on their way, and the
// first refused one (for the failed-change sheet to retry or discard, and to explain by its code).
//
//   QHash<QString, TaskOpsMarker> markers = foldTaskOpsMarkers(rows);
//   if (auto m = markers.value(task.localKey); m.failedOpId) showFailed(*m.failedOpId, m.failedErrorCode);
//
// Keys are the rows' current task keys, so after a creation is acknowledged its later changes appear under
// the "s:" key. A value type; any thread.
#pragma once

#include "app/core/storage/db/tables/app_task_ops.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct TaskOpsMarker {
  int pendingCount = 0;                    // rows not failed
  std::optional<QString> failedOpId;       // the first failed row in queue order
  std::optional<QString> failedErrorCode;  // the first code among the failed rows in queue order

  bool operator==(const TaskOpsMarker&) const = default;
};

// Folds queue rows, in queue order, into one marker per task key.
QHash<QString, TaskOpsMarker> foldTaskOpsMarkers(const QList<TaskOpEntity>& rows);

}  // namespace halvoren
