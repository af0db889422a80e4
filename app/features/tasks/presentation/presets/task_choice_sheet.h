// showTaskChoiceSheet: a sheet of option rows of which one may carry the check mark (the current choice);
// a tap closes the sheet with that option's position. The project sheets of the task editor and the preset
// form and the preset form's due-offset sheet are built with it.
//
//   QList<TaskChoiceOption> options = {{s.taskEditorNoProject(), u"task-editor-project-none"_s, !projectId}};
//   const std::optional<int> picked = co_await showTaskChoiceSheet(this, s.taskEditorProject(), options);
//   if (!self || !picked) co_return;            // closed without a choice
//
// taskChoiceRow is one such row on its own. UI thread only; the caller checks its lifetime after the await.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class HalvorenFormRow;

struct TaskChoiceOption {
  QString label;
  QString key;
  bool current = false;
};

// A form row with the text and, when `current`, the bold check in the accent colour at its end.
HalvorenFormRow* taskChoiceRow(const TaskChoiceOption& option, std::function<void()> onTap,
                               QWidget* parent = nullptr);

QCoro::Task<std::optional<int>> showTaskChoiceSheet(QPointer<QWidget> context, QString title,
                                                    QList<TaskChoiceOption> options);

}  // namespace halvoren
