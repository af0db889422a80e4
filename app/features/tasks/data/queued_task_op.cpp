#include "app/features/tasks/data/queued_task_op.h"

#include "foundation/json/json.h"

namespace halvoren {

std::optional<TaskOp> rebuildQueuedOp(const TaskOpEntity& row) {
  try {
    return TaskOp::fromJson(foundation::parseJson(row.payload.toUtf8()));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

QString queuedOpPayload(const TaskOp& op) { return QString::fromUtf8(foundation::dumpJson(op.toJson())); }

}  // namespace halvoren
