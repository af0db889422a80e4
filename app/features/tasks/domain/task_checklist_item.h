// TaskChecklistItem: one checklist entry of a task, from its `task_checklist_items` row. The item's payload
// is not read, so building one never fails.
//
//   for (const auto& row : rows) items.append(TaskChecklistItem::fromEntity(row));
//
// `itemId` is a local key ("l:" until the server knows the item). A value type; any thread.
#pragma once

#include "app/core/storage/db/tables/app_task_checklist_items.h"

#include <QtCore/QString>

namespace halvoren {

struct TaskChecklistItem {
  QString itemId;
  QString title;
  bool isDone = false;

  static TaskChecklistItem fromEntity(const TaskChecklistItemEntity& row) {
    return TaskChecklistItem{.itemId = row.itemId, .title = row.title, .isDone = row.isDone};
  }

  bool operator==(const TaskChecklistItem&) const = default;
};

}  // namespace halvoren
