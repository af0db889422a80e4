#include "app/features/giving/presentation/covenant_wizard/covenant_text_prompt.h"

#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/giving/domain/covenant_body_text_blocks.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

CovenantPromptBody::CovenantPromptBody(const CovenantPromptOptions& options, QWidget* parent)
    : QWidget(parent), controller_(std::make_unique<TextEditingController>()), minLength_(options.minLength) {
  setObjectName(u"covenant-prompt"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 4, 20, 20);
  layout->setSpacing(16);
  field_ = new HalvorenTextField(options.fieldLabel, controller_.get(), this);
  field_->setObjectName(u"covenant-prompt-field"_s);
  if (options.note) field_->setHelperText(options.note);
  field_->setKeyboardType(KeyboardKind::multiline);
  field_->setAutofocus(true);
  field_->setEnableSuggestions(true);
  field_->setAutocorrect(true);
  field_->setMinLines(3);
  field_->setMaxLines(6);
  field_->setMaxLength(options.maxLength);
  field_->setShowCounter(true);
  layout->addWidget(field_);
  submit_ = new PrimaryButton(options.submitLabel, this);
  submit_->setObjectName(u"covenant-prompt-submit"_s);
  layout->addWidget(submit_);
  connect(controller_.get(), &TextEditingController::changed, this, [this] { textChanged(); });
  textChanged();
}

CovenantPromptBody::~CovenantPromptBody() {
  // The field reads the controller while it goes; it goes first.
  delete field_;
}

QString CovenantPromptBody::trimmedText() const { return trimCovenantWhitespace(controller_->text()); }

bool CovenantPromptBody::canSubmit() const { return field_->textLength(trimmedText()) >= minLength_; }

void CovenantPromptBody::textChanged() {
  if (!canSubmit()) {
    submit_->setOnPressed({});
    return;
  }
  QPointer<CovenantPromptBody> self(this);
  submit_->setOnPressed([self] {
    if (self) closeHalvorenSheet<QString>(self, self->trimmedText());
  });
}

QCoro::Task<std::optional<QString>> promptCovenantText(QWidget* context, CovenantPromptOptions options) {
  const QString title = options.title;
  // Named before the await: g++ 12 releases a lambda temporary of a co_await expression twice.
  SheetContentBuilder body = [options](QWidget* sheet) -> QWidget* {
    return new CovenantPromptBody(options, sheet);
  };
  std::optional<QString> text = co_await showHalvorenSheet<QString>(context, body, title);
  co_return text;
}

}  // namespace halvoren
