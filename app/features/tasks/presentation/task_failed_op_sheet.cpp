#include "app/features/tasks/presentation/task_failed_op_sheet.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"

#include "foundation/async/spawn.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

enum class FailedOpChoice { retry, discard };

HalvorenFormRow* failedOpRow(const QString& title, const QString& key, FailedOpChoice choice,
                             QWidget* parent) {
  auto* row = new HalvorenFormRow(title, parent);
  row->setObjectName(key);
  row->setOnTap([row, choice] { closeHalvorenSheet(row, choice); });
  return row;
}

}  // namespace

QString taskOpFailureText(const TasksScreensStrings& s, const std::optional<QString>& code) {
  const QString c = code.value_or(QString());
  if (c == u"TASK.GONE"_s || c == u"TASKS.NOT_FOUND"_s) return s.tasksOpFailedGone();
  if (c == u"TASKS.INVALID_TRANSITION"_s || c == u"TASKS.ALREADY_TAKEN"_s || c == u"TASKS.CONFLICT"_s)
    return s.tasksOpFailedConflict();
  if (c == u"TASKS.FORBIDDEN"_s || c == u"AUTH.FORBIDDEN"_s) return s.tasksOpFailedForbidden();
  return s.tasksOpFailedRejected();
}

QCoro::Task<> showTaskFailedOpSheet(QPointer<QWidget> context, std::shared_ptr<TaskOpsOutbox> outbox,
                                    TaskOpsMarker marker) {
  if (!context || !outbox || !marker.failedOpId) co_return;
  const QString opId = *marker.failedOpId;
  const TasksScreensStrings strings = TasksScreensStrings::of(context);
  const QString reason = taskOpFailureText(strings, marker.failedErrorCode);
  const QString retry = strings.tasksOpRetry();
  const QString discard = strings.tasksOpDiscard();
  SheetContentBuilder content = [reason, retry, discard](QWidget* sheet) -> QWidget* {
    auto* body = new QWidget(sheet);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(16, 4, 16, 16);
    layout->setSpacing(12);
    auto* text = new KitLabel(
        reason, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; }, body);
    text->setObjectName(u"task-op-failure-text"_s);
    text->setMaxLines(3);
    layout->addWidget(text);
    layout->addWidget(
        new HalvorenFormCard({failedOpRow(retry, u"task-op-retry"_s, FailedOpChoice::retry, body),
                              failedOpRow(discard, u"task-op-discard"_s, FailedOpChoice::discard, body)},
                             body));
    return body;
  };
  const QString title = strings.tasksRowOpFailed();
  const std::optional<FailedOpChoice> choice =
      co_await showHalvorenSheet<FailedOpChoice>(context, content, title);
  if (!choice) co_return;
  if (*choice == FailedOpChoice::retry) {
    foundation::spawn(outbox->retryOp(opId), kTasksUiArea);
  } else {
    foundation::spawn(outbox->cancelOp(opId), kTasksUiArea);
  }
}

}  // namespace halvoren
