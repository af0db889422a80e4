// rebuildQueuedOp: the task operation a `task_ops` row holds, or none when its payload does not rebuild
// (not JSON, not an object, an unknown kind, a value of the wrong type). Such a row is dropped by the drain
// and matches nothing when queued rows are scanned. queuedOpPayload is the other way: the payload text a
// row holds for an operation.
//
//   if (auto op = rebuildQueuedOp(row); op && op->checklistItemKey() == itemKey) …
//   ops->rewritePayloadSync(c, row.opId, queuedOpPayload(op->withChecklistItemKey(serverKey)));
//
// Pure; any thread.
#pragma once

#include "app/core/storage/db/tables/app_task_ops.h"
#include "app/features/tasks/domain/task_op.h"

#include <optional>

namespace halvoren {

std::optional<TaskOp> rebuildQueuedOp(const TaskOpEntity& row);
QString queuedOpPayload(const TaskOp& op);

}  // namespace halvoren
