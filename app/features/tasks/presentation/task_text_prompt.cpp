#include "app/features/tasks/presentation/task_text_prompt.h"

#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/sheets/halvoren_sheet.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// Holds the prompt's text for as long as the sheet shows it.
class TaskTextPromptBody : public QWidget {
 public:
  TaskTextPromptBody(const TaskTextPrompt& prompt, QWidget* parent)
      : QWidget(parent), required_(prompt.required) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 4, 16, 16);
    layout->setSpacing(12);
    field_ = new HalvorenTextField(prompt.fieldLabel, &text_, this);
    field_->setObjectName(u"task-prompt-field"_s);
    field_->setMinLines(2);
    field_->setMaxLines(4);
    field_->setAutofocus(true);
    layout->addWidget(field_);
    submit_ = new PrimaryButton(prompt.submitLabel, this);
    submit_->setObjectName(u"task-prompt-submit"_s);
    layout->addWidget(submit_);
    connect(&text_, &TextEditingController::changed, this, [this] { sync(); });
    sync();
  }
  // The field goes before the text it is bound to.
  ~TaskTextPromptBody() override {
    delete field_;
    delete submit_;
  }

 private:
  void sync() {
    const QString trimmed = text_.text().trimmed();
    if (required_ && trimmed.isEmpty()) {
      submit_->setOnPressed({});
      return;
    }
    submit_->setOnPressed([this] { closeHalvorenSheet(this, text_.text().trimmed()); });
  }

  bool required_;
  TextEditingController text_;
  HalvorenTextField* field_ = nullptr;
  PrimaryButton* submit_ = nullptr;
};

}  // namespace

QCoro::Task<std::optional<QString>> promptTaskText(QPointer<QWidget> context, TaskTextPrompt prompt) {
  if (!context) co_return std::nullopt;
  SheetContentBuilder content = [prompt](QWidget* sheet) -> QWidget* {
    return new TaskTextPromptBody(prompt, sheet);
  };
  co_return co_await showHalvorenSheet<QString>(context, content, prompt.title);
}

}  // namespace halvoren
