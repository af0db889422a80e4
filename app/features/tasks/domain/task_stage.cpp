#include "app/features/tasks/domain/task_stage.h"

#include "app/features/tasks/domain/task_payload.h"

namespace halvoren {

TaskStage TaskStage::fromEntity(const TaskStageEntity& row) {
  const TaskPayload payload = TaskPayload::decode(row.payload);
  return TaskStage{.id = row.id,
                   .name = row.name,
                   .color = payload.text("color"),
                   .isDefault = payload.flag("isDefault").value_or(false)};
}

}  // namespace halvoren
