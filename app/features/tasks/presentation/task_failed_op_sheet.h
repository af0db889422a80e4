// The failed-change sheet: opened from a row's failed mark, it says in one sentence why the server refused
// the task's change and offers to send it again ("task-op-retry") or to drop it and take the server's
// version ("task-op-discard"). Dismissing it changes nothing.
//
//   foundation::spawn(showTaskFailedOpSheet(this, outbox, marker), kTasksUiArea);
//   label->setText(taskOpFailureText(strings, marker.failedErrorCode));
//
// Codes are compared exactly. UI thread only.
#pragma once

#include "app/features/tasks/application/task_ops_marker.h"
#include "app/features/tasks/application/task_ops_outbox.h"
#include "app/l10n/tasks_screens_strings.h"

#include "foundation/async/task.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

namespace halvoren {

QString taskOpFailureText(const TasksScreensStrings& strings, const std::optional<QString>& code);

QCoro::Task<> showTaskFailedOpSheet(QPointer<QWidget> context, std::shared_ptr<TaskOpsOutbox> outbox,
                                    TaskOpsMarker marker);

}  // namespace halvoren
