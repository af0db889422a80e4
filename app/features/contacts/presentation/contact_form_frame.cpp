#include "app/features/contacts/presentation/contact_form_frame.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/error_banner_box.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/person_name_input_filter.h"
#include "app/core/ui/inputs/phone_field.h"
#include "app/core/ui/pickers/country_picker_sheet.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/l10n/contacts_forms_strings.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {
constexpr int kContactFormFrameWidth = 480;
}  // namespace

ContactFormFrame::ContactFormFrame(const QString& keyPrefix, const QString& title, Country country,
                                   QWidget* parent)
    : QWidget(parent), country_(std::move(country)) {
  QPointer<ContactFormFrame> self(this);
  auto* bar = new HalvorenAppBar(this);
  topBar_ = bar->topBar();
  topBar_->setTitle(title);

  ScrollPage body =
      makeScrollPage(this, {.maxWidth = kContactFormFrameWidth, .margins = {16, 12, 16, 24}, .spacing = 12});
  column_ = body.column;
  fields_ = body.layout;
  const ContactsFormsStrings s = ContactsFormsStrings::of(this);
  firstNameField_ = nameField(s.contactFormFirstName(), keyPrefix + u"-first-name"_s, &firstName);
  connect(&firstName, &TextEditingController::changed, this, [self] {
    if (self && self->firstNameError) {
      self->firstNameError.reset();
      if (self->onChanged_) self->onChanged_();
    }
  });
  lastNameField_ = nameField(s.contactFormLastName(), keyPrefix + u"-last-name"_s, &lastName);

  phoneField_ = new PhoneField(&phone, country_, column_);
  phoneField_->setObjectName(keyPrefix + u"-phone"_s);
  fields_->addWidget(phoneField_);

  banner_ = new ErrorBannerBox(column_);
  banner_->setObjectName(keyPrefix + u"-error-banner"_s);
  fields_->addWidget(banner_);
  save_ = new PrimaryButton(s.contactFormSave(), column_);
  save_->setObjectName(keyPrefix + u"-submit"_s);
  fields_->addWidget(save_);
  fields_->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(body.area, 1);
}

ContactFormFrame::~ContactFormFrame() { lifetime_.end(); }

HalvorenTextField* ContactFormFrame::nameField(const QString& label, const QString& key,
                                               TextEditingController* text) {
  auto* field = new HalvorenTextField(label, text, column_);
  field->setObjectName(key);
  field->setTextCapitalization(TextCapitalization::words);
  field->setInputFormatters({personNameInputFilter});
  field->setMaxLines(1);
  fields_->addWidget(field);
  return field;
}

void ContactFormFrame::addField(QWidget* field) {
  field->setParent(column_);
  fields_->insertWidget(fields_->indexOf(banner_), field);
  extraFields_.append(field);
}

void ContactFormFrame::setOnSave(std::function<void()> onSave) { save_->setOnPressed(std::move(onSave)); }

void ContactFormFrame::setOnBack(std::function<void()> onBack) { onBack_ = std::move(onBack); }

void ContactFormFrame::setOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }

void ContactFormFrame::render(bool busy) {
  const ContactsFormsStrings s = ContactsFormsStrings::of(this);
  // No way back while the request runs: its answer decides whether the screen stays.
  topBar_->setOnBack(busy ? std::function<void()>() : onBack_);
  QList<QWidget*> fields{firstNameField_, lastNameField_, phoneField_};
  fields += extraFields_;
  for (QWidget* field : fields) field->setEnabled(!busy);
  firstNameField_->setErrorText(firstNameError);
  phoneField_->setErrorText(phoneError);
  phoneField_->setCountryButtonLabel(s.contactFormChooseCountry(localizedName(country_, this)));
  banner_->setText(generalError.value_or(QString()));
  banner_->setVisible(generalError.has_value());
  save_->setLoading(busy);
}

void ContactFormFrame::clearErrors() {
  firstNameError.reset();
  phoneError.reset();
  generalError.reset();
}

QCoro::Task<> ContactFormFrame::pickCountry(std::function<bool()> busy) {
  if (busy && busy()) co_return;
  auto alive = lifetime_.token();
  const std::optional<Country> picked = co_await showCountryPickerSheet(this, country_);
  if (!alive || !picked) co_return;
  choose(*picked);
}

void ContactFormFrame::choose(const Country& country) {
  country_ = country;
  phoneField_->setCountry(country_);
  phone.clear();
  phoneError.reset();
  if (onChanged_) onChanged_();
}

void ContactFormFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
