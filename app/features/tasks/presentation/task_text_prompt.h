// promptTaskText: the small text sheet of the task card's flows (return for rework, send for review, add a
// checklist item): a text field keyed "task-prompt-field" and a submit button keyed "task-prompt-submit",
// enabled when the text is optional or its trimmed form is not empty.
//
//   std::optional<QString> text = co_await promptTaskText(this, {.title = s.tasksCardPrimaryReturn(),
//       .fieldLabel = s.taskCardReturnField(), .submitLabel = s.tasksCardPrimaryReturn(), .required = true});
//   if (!text) co_return;                       // dismissed
//
// Yields the trimmed text, or none when the sheet was dismissed. UI thread only; the caller checks its own
// lifetime after the await.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

struct TaskTextPrompt {
  QString title;
  QString fieldLabel;
  QString submitLabel;
  bool required = false;
};

QCoro::Task<std::optional<QString>> promptTaskText(QPointer<QWidget> context, TaskTextPrompt prompt);

}  // namespace halvoren
