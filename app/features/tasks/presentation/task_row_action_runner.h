// runTaskRowAction: what a row's action does (from its menu, a shortcut or a swipe): "Done" queues the
// completion and shows "Done" with Undo when the user may take it back; "Tomorrow" moves the due time to
// tomorrow 18:00; "Reschedule…" asks for a date and time; "Defer" queues the deferral. A user who may not
// move the due time alone is asked whether to send the author a request instead.
//
//   foundation::spawn(runTaskRowAction(this, outbox, task, TaskRowAction::done, now), kTasksUiArea);
//
// Every change goes through the task operations outbox (written locally at once, sent later). Toasts and
// sheets appear only while `context` is still alive; the queued change stays either way. UI thread only.
#pragma once

#include "app/features/tasks/application/task_ops_outbox.h"
#include "app/features/tasks/presentation/task_row_actions.h"

#include "foundation/async/task.h"
#include "foundation/time/date_time.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren {

inline const QString kTasksUiArea = QStringLiteral("[TasksUi]");

QCoro::Task<> runTaskRowAction(QPointer<QWidget> context, std::shared_ptr<TaskOpsOutbox> outbox, Task task,
                               TaskRowAction action, foundation::DateTime now);

// Moves the due time, or offers to ask the author when the user may not.
QCoro::Task<> applyTaskReschedule(QPointer<QWidget> context, std::shared_ptr<TaskOpsOutbox> outbox, Task task,
                                  foundation::DateTime dueAt);

}  // namespace halvoren
