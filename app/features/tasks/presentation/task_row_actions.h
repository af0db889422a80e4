// What a task row offers by swipe, right click or keyboard, and what follows a completion.
//
//   for (TaskRowAction a : taskRowMenuActions(task, TaskTrailingSwipe::moveTomorrow)) addItem(a);
//   if (auto undo = taskUndoAfterComplete(task)) toast.action(strings.tasksActionUndo(), queue(*undo));
//
// A done task is not offered "Done" again (the server would refuse a second completion and the row would
// turn red); "Defer" is offered only to an open task. After a completion, Undo reopens only a task that
// went straight to done and whose author is the user: only the author may reopen a done task, and a task
// sent for review has nothing to undo on the user's side. Pure; any thread.
#pragma once

#include "app/features/tasks/domain/task.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

// What the end edge of a row offers: My Day moves to tomorrow, every other list reschedules.
enum class TaskTrailingSwipe { moveTomorrow, reschedule };

enum class TaskRowAction { done, tomorrow, reschedule, defer };

// The row menu's actions, in their order.
QList<TaskRowAction> taskRowMenuActions(const Task& task, TaskTrailingSwipe trailing);
// The row's start-edge action ("Done"), none on a done task.
std::optional<TaskRowAction> taskRowLeadingAction(const Task& task);
TaskRowAction taskRowTrailingAction(TaskTrailingSwipe trailing);

// The status a completion leaves the task in: "PENDING_REVIEW" when it needs acceptance, else "DONE".
QString taskStatusAfterComplete(const Task& task);
// The status action the toast's Undo queues after `task` (as it was before) was completed; none when the
// user may not take the completion back.
std::optional<QString> taskUndoAfterComplete(const Task& task);
// Whether the user may move the due time alone, or has to ask the author.
bool taskMayReschedule(const Task& task);

}  // namespace halvoren
