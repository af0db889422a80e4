// What the task card offers, by the task's status and the user's role flags on it (assignee `roleDo`,
// helper `roleHelp`, author `roleDelegated`; a watcher has none): the primary status action under the header
// and the items of the task menu.
//
//   if (auto cta = resolveTaskPrimaryAction(detail)) button.setText(taskPrimaryActionLabel(strings,
//   cta->kind)); for (TaskCardMenuItem item : taskCardMenuItems(detail)) sheet.add(item);
//
// Pure; any thread.
#pragma once

#include "app/features/tasks/domain/task_detail.h"
#include "app/l10n/tasks_screens_strings.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct TaskPrimaryAction {
  enum class Kind { start, sendForReview, complete, accept, awaitingReview, resume };
  Kind kind = Kind::start;
  // The status action queued at once ("START", "COMPLETE", "RESUME"); none for the flows that ask first
  // (send for review, accept) and for the disabled waiting button.
  std::optional<QString> statusAction;
  bool enabled = true;
  // "Return" under "Accept".
  bool offersReturn = false;

  bool operator==(const TaskPrimaryAction&) const = default;
};

// None when nothing applies: a done task, or a user without a role.
std::optional<TaskPrimaryAction> resolveTaskPrimaryAction(const TaskDetail& detail);
QString taskPrimaryActionLabel(const TasksScreensStrings& strings, TaskPrimaryAction::Kind kind);

enum class TaskCardMenuItem { edit, handOver, defer, resume, reopen, remove };

// The task menu's items, in their order; empty for a user without a role.
QList<TaskCardMenuItem> taskCardMenuItems(const TaskDetail& detail);
QString taskCardMenuLabel(const TasksScreensStrings& strings, TaskCardMenuItem item);
// The status action an item queues, none for the items that open something.
std::optional<QString> taskCardMenuStatusAction(TaskCardMenuItem item);

}  // namespace halvoren
