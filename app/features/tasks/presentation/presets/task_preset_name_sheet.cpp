#include "app/features/tasks/presentation/presets/task_preset_name_sheet.h"

#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/l10n/tasks_editor_strings.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// The sheet's answer, so that a dismissal (no value) cannot be taken for a name.
struct PresetNameAnswer {
  QString name;
};

}  // namespace

TaskPresetNameSheetBody::TaskPresetNameSheetBody(const QString& initial, QWidget* parent) : QWidget(parent) {
  setObjectName(u"task-preset-name-sheet"_s);
  const TasksEditorStrings s = TasksEditorStrings::of(this);
  text_.setText(initial);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 4, 16, 16);
  layout->setSpacing(16);
  field_ = new HalvorenTextField(s.taskPresetNameField(), &text_, this);
  field_->setObjectName(u"task-preset-name-field"_s);
  field_->setAutofocus(true);
  field_->setOnSubmitted([this](const QString&) { submit(); });
  layout->addWidget(field_);
  save_ = new PrimaryButton(s.taskEditorSave(), this);
  save_->setObjectName(u"task-preset-name-save"_s);
  layout->addWidget(save_);
  connect(&text_, &TextEditingController::changed, this, [this] { render(); });
  render();
}

// The field goes before the text it is bound to.
TaskPresetNameSheetBody::~TaskPresetNameSheetBody() { delete field_; }

bool TaskPresetNameSheetBody::canSubmit() const { return !text_.text().trimmed().isEmpty(); }

void TaskPresetNameSheetBody::submit() {
  const QString name = text_.text().trimmed();
  if (name.isEmpty()) return;
  closeHalvorenSheet(this, PresetNameAnswer{name});
}

void TaskPresetNameSheetBody::render() {
  if (canSubmit()) {
    save_->setOnPressed([this] { submit(); });
  } else {
    save_->setOnPressed({});
  }
}

QCoro::Task<std::optional<QString>> showTaskPresetNameSheet(QPointer<QWidget> context, QString initial,
                                                            QString title) {
  if (!context) co_return std::nullopt;
  SheetContentBuilder content = [initial](QWidget* sheet) -> QWidget* {
    return new TaskPresetNameSheetBody(initial, sheet);
  };
  const std::optional<PresetNameAnswer> answer =
      co_await showHalvorenSheet<PresetNameAnswer>(context, content, title);
  if (!answer) co_return std::nullopt;
  co_return answer->name;
}

}  // namespace halvoren
