// showTaskPresetNameSheet: a small sheet that asks for one name (a preset's new name, or the name of a
// preset saved from the task editor): a "Name" field filled with `initial` and "Save", which is enabled only
// while the trimmed text is not empty. Submitting (the button or Enter) closes the sheet with the trimmed
// text; a blank text submits nothing.
//
//   const std::optional<QString> name = co_await showTaskPresetNameSheet(this, preset.title, title);
//   if (!self || !name || name->isEmpty()) co_return;
//
// Keys: "task-preset-name-field", "task-preset-name-save". Completes with nothing when the sheet is closed
// another way. UI thread only; the caller checks its own lifetime after the await.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"

#include "foundation/async/task.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class HalvorenTextField;
class PrimaryButton;

// The sheet's body; closes the sheet it lies in.
class TaskPresetNameSheetBody : public QWidget {
  Q_OBJECT

 public:
  TaskPresetNameSheetBody(const QString& initial, QWidget* parent = nullptr);
  ~TaskPresetNameSheetBody() override;

  TextEditingController& text() { return text_; }
  bool canSubmit() const;
  void submit();

 private:
  void render();

  TextEditingController text_;
  HalvorenTextField* field_ = nullptr;
  PrimaryButton* save_ = nullptr;
};

QCoro::Task<std::optional<QString>> showTaskPresetNameSheet(QPointer<QWidget> context, QString initial,
                                                            QString title);

}  // namespace halvoren
