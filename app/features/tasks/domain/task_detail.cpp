#include "app/features/tasks/domain/task_detail.h"

#include "app/features/tasks/domain/task_payload.h"
#include "app/features/tasks/domain/task_statuses.h"

namespace halvoren {

using namespace Qt::StringLiterals;

TaskDetail TaskDetail::fromEntity(const TaskEntity& row) {
  const TaskPayload payload = TaskPayload::decode(row.payload);
  TaskDetail detail;
  detail.localKey = row.localKey;
  detail.serverId = row.serverId;
  detail.title = row.title;
  detail.description = payload.text("description");
  detail.status = row.status;
  detail.priority = payload.text("priority").value_or(u"NORMAL"_s);
  if (row.dueAtMs) detail.dueAt = foundation::DateTime::fromMillisecondsSinceEpoch(*row.dueAtMs, false);
  detail.creatorId = payload.integer("creatorId");
  detail.assigneeId = payload.integer("assigneeId");
  detail.templateId = payload.number("templateId");
  detail.projectId = row.projectId;
  detail.scopeType = row.scopeType;
  detail.scopeId = row.scopeId;
  detail.isConfidential = row.isConfidential;
  detail.needsAcceptance = payload.isTrue("needsAcceptance");
  detail.resultText = payload.text("resultText");
  detail.chatId = row.chatId;
  detail.tagIds = payload.numberList("tagIds");
  detail.createdAt = foundation::DateTime::fromMillisecondsSinceEpoch(row.createdAtMs, false);
  detail.roleDo = row.roleDo;
  detail.roleHelp = row.roleHelp;
  detail.roleDelegated = row.roleDelegated;
  return detail;
}

bool TaskDetail::isDone() const { return TaskStatuses::isTerminal(status); }

bool TaskDetail::isOverdue(const foundation::DateTime& now) const {
  return TaskStatuses::isOverdue(dueAt, now, status);
}

bool TaskDetail::highPriority() const { return priority == u"HIGH"_s; }

}  // namespace halvoren
