#include "app/features/tasks/presentation/task_row_actions.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

bool isOpenForDefer(const QString& status) { return status == u"NEW"_s || status == u"IN_PROGRESS"_s; }

}  // namespace

QList<TaskRowAction> taskRowMenuActions(const Task& task, TaskTrailingSwipe trailing) {
  QList<TaskRowAction> actions;
  if (!task.isDone()) actions << TaskRowAction::done;
  if (trailing == TaskTrailingSwipe::moveTomorrow) actions << TaskRowAction::tomorrow;
  actions << TaskRowAction::reschedule;
  if (isOpenForDefer(task.status)) actions << TaskRowAction::defer;
  return actions;
}

std::optional<TaskRowAction> taskRowLeadingAction(const Task& task) {
  if (task.isDone()) return std::nullopt;
  return TaskRowAction::done;
}

TaskRowAction taskRowTrailingAction(TaskTrailingSwipe trailing) {
  return trailing == TaskTrailingSwipe::moveTomorrow ? TaskRowAction::tomorrow : TaskRowAction::reschedule;
}

QString taskStatusAfterComplete(const Task& task) {
  return task.needsAcceptance ? u"PENDING_REVIEW"_s : u"DONE"_s;
}

std::optional<QString> taskUndoAfterComplete(const Task& task) {
  if (task.isDone()) return std::nullopt;
  if (taskStatusAfterComplete(task) != u"DONE"_s) return std::nullopt;
  if (!task.roleDelegated) return std::nullopt;
  return u"REOPEN"_s;
}

bool taskMayReschedule(const Task& task) { return task.roleDelegated || task.allowAssigneeReschedule; }

}  // namespace halvoren
