#include "app/features/church/presentation/page/church_link_sheet.h"

#include "app/core/deeplink/halvoren_link.h"
#include "app/core/deeplink/link_target.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/inputs/desktop_autofocus.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/l10n/church_page_strings.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

TextEditingValue withoutWhiteSpace(const TextEditingValue&, const TextEditingValue& newValue) {
  TextEditingValue kept;
  kept.text.reserve(newValue.text.size());
  kept.cursor = 0;
  for (qsizetype i = 0; i < newValue.text.size(); ++i) {
    const QChar c = newValue.text.at(i);
    if (c.isSpace()) continue;
    kept.text.append(c);
    if (i < newValue.cursor) ++kept.cursor;
  }
  return kept;
}

ChurchLinkForm::ChurchLinkForm(QWidget* parent) : QWidget(parent) {
  setObjectName(u"church-link-form"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 8, 16, 20);
  layout->setSpacing(0);
  hint_ = new KitLabel(
      QString(), TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  hint_->setMaxLines(6);
  layout->addWidget(hint_);
  layout->addSpacing(20);
  field_ = new HalvorenTextField(QString(), &text_, this);
  field_->setObjectName(u"church-link-field"_s);
  field_->setFocusNode(&focus_);
  field_->setKeyboardType(KeyboardKind::url);
  field_->setTextCapitalization(TextCapitalization::none);
  field_->setAutocorrect(false);
  field_->setEnableSuggestions(false);
  field_->setInputFormatters({withoutWhiteSpace});
  field_->setOnChanged([this](const QString&) {
    if (!showError_) return;
    showError_ = false;
    showErrorLine();
  });
  field_->setOnSubmitted([this](const QString&) { submit(); });
  layout->addWidget(field_);
  layout->addSpacing(20);
  submit_ = new PrimaryButton(QString(), this);
  submit_->setObjectName(u"church-link-submit"_s);
  submit_->setOnPressed([this] { submit(); });
  layout->addWidget(submit_);
  retranslate();
}

void ChurchLinkForm::retranslate() {
  const ChurchPageStrings t = ChurchPageStrings::of(this);
  hint_->setText(t.churchLinkSheetHint(halvorenWebHost()));
  field_->setLabel(t.churchLinkSheetFieldLabel());
  field_->setHint(halvorenWebHost() + u"/grace-church"_s);
  submit_->setLabel(t.churchLinkSheetOpen());
  showErrorLine();
}

void ChurchLinkForm::showErrorLine() {
  field_->setErrorText(showError_ ? std::optional<QString>(ChurchPageStrings::of(this).churchLinkSheetError())
                                  : std::nullopt);
}

void ChurchLinkForm::submit() {
  const std::optional<QString> location = halvorenLinkTargetFromInput(text_.text());
  if (!location) {
    showError_ = true;
    showErrorLine();
    return;
  }
  closeHalvorenSheet(this, *location);
}

void ChurchLinkForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (focusRequested_) return;
  focusRequested_ = true;
  requestDesktopAutofocus(&focus_,
                          [alive = QPointer<ChurchLinkForm>(this)] { return alive && alive->isVisible(); });
}

void ChurchLinkForm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange && submit_) retranslate();
  QWidget::changeEvent(event);
}

QCoro::Task<std::optional<QString>> showChurchLinkSheet(QWidget* context) {
  if (!context) co_return std::nullopt;
  const QString title = ChurchPageStrings::of(context).churchLinkSheetTitle();
  std::optional<QString> location = co_await showHalvorenSheet<QString>(
      context, [](QWidget* sheet) -> QWidget* { return new ChurchLinkForm(sheet); }, title);
  co_return location;
}

}  // namespace halvoren
