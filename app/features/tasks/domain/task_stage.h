// TaskStage: one board column of a project, from its `task_stages` row and the stage record in its payload.
//
//   for (const auto& row : rows) stages.append(TaskStage::fromEntity(row));
//
// fromEntity throws TaskPayloadException when `color` is not text or `isDefault` not a flag (null is
// allowed for both). A value type; any thread.
#pragma once

#include "app/core/storage/db/tables/app_task_stages.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct TaskStage {
  qint64 id = 0;
  QString name;
  std::optional<QString> color;
  bool isDefault = false;

  static TaskStage fromEntity(const TaskStageEntity& row);

  bool operator==(const TaskStage&) const = default;
};

}  // namespace halvoren
