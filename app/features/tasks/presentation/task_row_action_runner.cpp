#include "app/features/tasks/presentation/task_row_action_runner.h"

#include "app/core/theme/icons.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/features/tasks/data/tasks_exception.h"
#include "app/features/tasks/presentation/task_due_sheet.h"
#include "app/features/tasks/presentation/task_due_times.h"
#include "app/features/tasks/presentation/task_status_visuals.h"
#include "app/l10n/tasks_screens_strings.h"

#include "foundation/async/spawn.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<> sendDueRequest(QPointer<QWidget> context, std::shared_ptr<TaskOpsOutbox> outbox, Task task,
                             foundation::DateTime dueAt) {
  if (!context) co_return;
  const TasksScreensStrings strings = TasksScreensStrings::of(context);
  AppOverlay* overlay = AppOverlay::of(context);
  QPointer<AppOverlay> overlayGuard(overlay);
  if (!task.serverId) {
    showAppToastVia(overlay, strings.tasksRequestDueFailed(), {.kind = FeedbackKind::error});
    co_return;
  }
  bool failed = false;
  try {
    co_await outbox->requestDueChange(*task.serverId, dueAt);
  } catch (const TasksException&) {
    failed = true;
  }
  if (!context || !overlayGuard) co_return;
  if (failed) {
    showAppToastVia(overlayGuard, strings.tasksRequestDueFailed(), {.kind = FeedbackKind::error});
  } else {
    showAppToastVia(overlayGuard, strings.tasksRequestDueSent());
  }
}

QCoro::Task<> completeTask(QPointer<QWidget> context, std::shared_ptr<TaskOpsOutbox> outbox, Task task) {
  const std::optional<QString> undo = taskUndoAfterComplete(task);
  co_await outbox->changeStatus(task.localKey, u"COMPLETE"_s);
  if (!context) co_return;
  const TasksScreensStrings strings = TasksScreensStrings::of(context);
  ToastOptions options{.toastKey = u"task-complete-toast"_s};
  if (undo) {
    options.actionLabel = strings.tasksActionUndo();
    const QString key = task.localKey;
    const QString action = *undo;
    options.onAction = [outbox, key, action] {
      foundation::spawn(outbox->changeStatus(key, action), kTasksUiArea);
    };
  }
  showAppToast(context, strings.tasksToastDone(), std::move(options));
}

QCoro::Task<> pickAndReschedule(QPointer<QWidget> context, std::shared_ptr<TaskOpsOutbox> outbox, Task task,
                                foundation::DateTime now) {
  if (!context) co_return;
  TaskDueSheetOptions options{.initial = task.dueAt,
                              .earliest = taskDueEarliestPastYear(now),
                              .latest = taskDueLatest(now),
                              .title = TasksScreensStrings::of(context).tasksRescheduleTitle(),
                              .allowNone = false};
  const std::optional<TaskDueSelection> picked = co_await showTaskDueSheet(context, options, now);
  if (!picked || !picked->dueAt || !context) co_return;
  co_await applyTaskReschedule(context, outbox, task, *picked->dueAt);
}

}  // namespace

QCoro::Task<> applyTaskReschedule(QPointer<QWidget> context, std::shared_ptr<TaskOpsOutbox> outbox, Task task,
                                  foundation::DateTime dueAt) {
  if (taskMayReschedule(task)) {
    co_await outbox->reschedule(task.localKey, dueAt);
    if (!context) co_return;
    showAppToast(context, TasksScreensStrings::of(context).tasksToastDueChanged());
    co_return;
  }
  if (!context) co_return;
  const TasksScreensStrings strings = TasksScreensStrings::of(context);
  // Pressing the button closes the dialog and sends the request without waiting for it.
  auto onPrimary = [context, outbox, task, dueAt](QWidget* dialog) {
    closeModal(dialog);
    foundation::spawn(sendDueRequest(context, outbox, task, dueAt), kTasksUiArea);
  };
  HalvorenDialogOptions options;
  options.onPrimary = onPrimary;
  options.secondaryLabel = strings.tasksActionCancel();
  co_await showHalvorenDialog(context, TaskGlyphs::calendar, strings.tasksRequestDueTitle(),
                              strings.tasksRequestDueText(), strings.tasksRequestDueTitle(),
                              std::move(options));
}

QCoro::Task<> runTaskRowAction(QPointer<QWidget> context, std::shared_ptr<TaskOpsOutbox> outbox, Task task,
                               TaskRowAction action, foundation::DateTime now) {
  if (!outbox) co_return;
  switch (action) {
    case TaskRowAction::done:
      co_await completeTask(context, outbox, task);
      co_return;
    case TaskRowAction::tomorrow:
      co_await applyTaskReschedule(context, outbox, task, taskDueAtWorkdayEnd(taskDayAfter(now)));
      co_return;
    case TaskRowAction::reschedule:
      co_await pickAndReschedule(context, outbox, task, now);
      co_return;
    case TaskRowAction::defer:
      co_await outbox->changeStatus(task.localKey, u"DEFER"_s);
      co_return;
  }
}

}  // namespace halvoren
