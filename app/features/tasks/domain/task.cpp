#include "app/features/tasks/domain/task.h"

#include "app/features/tasks/domain/task_payload.h"
#include "app/features/tasks/domain/task_statuses.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {
std::optional<foundation::DateTime> localFromMs(const std::optional<qint64>& ms) {
  if (!ms) return std::nullopt;
  return foundation::DateTime::fromMillisecondsSinceEpoch(*ms, /*isUtc=*/false);
}
}  // namespace

Task Task::fromEntity(const TaskEntity& row) {
  const TaskPayload payload = TaskPayload::decode(row.payload);
  Task task;
  task.localKey = row.localKey;
  task.serverId = row.serverId;
  task.title = row.title;
  task.status = row.status;
  task.dueAt = localFromMs(row.dueAtMs);
  task.projectId = row.projectId;
  task.stageId = row.stageId;
  task.boardRank = row.boardRank;
  task.assigneeId = payload.number("assigneeId");
  task.templateId = payload.number("templateId");
  task.priority = payload.text("priority").value_or(u"NORMAL"_s);
  task.scopeType = row.scopeType;
  task.isConfidential = row.isConfidential;
  task.helpingOnly = row.roleHelp && !row.roleDo;
  task.parentLocalKey = row.parentLocalKey;
  task.roleDelegated = row.roleDelegated;
  task.allowAssigneeReschedule = payload.isTrue("allowAssigneeReschedule");
  task.needsAcceptance = payload.isTrue("needsAcceptance");
  return task;
}

bool Task::isDone() const { return TaskStatuses::isTerminal(status); }

bool Task::isOverdue(const foundation::DateTime& now) const {
  return TaskStatuses::isOverdue(dueAt, now, status);
}

bool Task::isHighPriority() const { return priority == u"HIGH"_s; }

}  // namespace halvoren
