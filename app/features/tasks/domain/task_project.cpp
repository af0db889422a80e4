#include "app/features/tasks/domain/task_project.h"

#include "app/features/tasks/domain/task_payload.h"

namespace halvoren {

TaskProject TaskProject::fromEntity(const TaskProjectEntity& row) {
  const TaskPayload payload = TaskPayload::decode(row.payload);
  return TaskProject{.id = row.id,
                     .name = row.name,
                     .parentId = row.parentId,
                     .leadUserId = payload.number("leadUserId"),
                     .startsOn = payload.dateTime("startsOn"),
                     .dueOn = payload.dateTime("dueOn")};
}

}  // namespace halvoren
