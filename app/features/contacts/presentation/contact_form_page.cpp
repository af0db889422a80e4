#include "app/features/contacts/presentation/contact_form_page.h"

#include "app/core/errors/failure_text.h"
#include "app/core/navigation/back_stack/back_navigation.h"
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
#include "app/features/contacts/data/contacts_exception.h"
#include "app/l10n/contacts_forms_strings.h"
#include "app/l10n/errors_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kContactFormWidth = 480;

}  // namespace

ContactFormFailure contactFormFailure(const std::exception_ptr& failure, bool editing,
                                      const QWidget* context) {
  const ContactsFormsStrings s = ContactsFormsStrings::of(context);
  const QString generic = editing ? s.contactEditFailed() : s.contactCreateFailed();
  try {
    std::rethrow_exception(failure);
  } catch (const ContactsException& e) {
    switch (e.reason()) {
      case ContactsErrorReason::unauthorized:
        return {false, s.contactFormSessionExpired()};
      case ContactsErrorReason::alreadyExists:
        return {true, s.contactFormAlreadyExists()};
      case ContactsErrorReason::selfContact:
        return {true, s.contactFormSelf()};
      case ContactsErrorReason::notLinkable:
        return {false, s.contactFormNotLinkable()};
      case ContactsErrorReason::unknown:
        break;
    }
    return {false, failureText(e.cause(), e.serverMessage(),
                               ErrorsStrings::of(context).errorsCheckConnection(), generic)};
  } catch (...) {
  }
  return {false, generic};
}

ContactFormPage::ContactFormPage(foundation::ProviderContainer& container, ContactFormLook look,
                                 Country country, const QString& firstName, const QString& lastName,
                                 QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      firstName_(firstName),
      lastName_(lastName),
      country_(std::move(country)),
      look_(std::move(look)) {
  setObjectName(look_.keyPrefix + u"-screen"_s);
  const ContactsFormsStrings s = ContactsFormsStrings::of(this);
  QPointer<ContactFormPage> self(this);

  auto* bar = new HalvorenAppBar(this);
  appBar_ = bar;
  topBar_ = bar->topBar();
  topBar_->setTitle(look_.editing ? s.contactEditTitle() : s.contactCreateTitle());

  ScrollPage body =
      makeScrollPage(this, {.maxWidth = kContactFormWidth, .margins = {16, 12, 16, 24}, .spacing = 12});
  scrollArea_ = body.area;
  formColumn_ = body.column;
  formLayout_ = body.layout;
  const auto nameField = [&](const QString& label, const QString& key, TextEditingController* text) {
    auto* field = new HalvorenTextField(label, text, body.column);
    field->setObjectName(look_.keyPrefix + key);
    field->setTextCapitalization(TextCapitalization::words);
    field->setInputFormatters({personNameInputFilter});
    field->setMaxLines(1);
    body.layout->addWidget(field);
    return field;
  };
  firstNameField_ = nameField(s.contactFormFirstName(), u"-first-name"_s, &firstName_);
  connect(&firstName_, &TextEditingController::changed, this, [self] {
    if (self && self->firstNameError_) {
      self->firstNameError_.reset();
      self->render();
    }
  });
  lastNameField_ = nameField(s.contactFormLastName(), u"-last-name"_s, &lastName_);

  phoneField_ = new PhoneField(&phone_, country_, body.column);
  phoneField_->setObjectName(look_.keyPrefix + u"-phone"_s);
  phoneField_->setOnCountryTap([self] {
    if (self) foundation::spawn(self->pickCountry(), self->look_.area);
  });
  body.layout->addWidget(phoneField_);
}

ContactFormPage::~ContactFormPage() { lifetime_.end(); }

void ContactFormPage::finish() {
  const ContactsFormsStrings s = ContactsFormsStrings::of(this);
  QPointer<ContactFormPage> self(this);
  banner_ = new ErrorBannerBox(formColumn_);
  banner_->setObjectName(look_.keyPrefix + u"-error-banner"_s);
  formLayout_->addWidget(banner_);
  save_ = new PrimaryButton(s.contactFormSave(), formColumn_);
  save_->setObjectName(look_.keyPrefix + u"-submit"_s);
  save_->setOnPressed([self] {
    if (self) foundation::spawn(self->submit(), self->look_.area);
  });
  formLayout_->addWidget(save_);
  formLayout_->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar_);
  layout->addWidget(scrollArea_, 1);
  render();
}

void ContactFormPage::render() {
  const bool busy = isBusy();
  const ContactsFormsStrings s = ContactsFormsStrings::of(this);
  QPointer<ContactFormPage> self(this);
  if (busy) {
    topBar_->setOnBack(nullptr);
  } else {
    topBar_->setOnBack([self] {
      if (self) self->leave();
    });
  }
  for (QWidget* field : {static_cast<QWidget*>(firstNameField_), static_cast<QWidget*>(lastNameField_),
                         static_cast<QWidget*>(phoneField_)})
    field->setEnabled(!busy);
  firstNameField_->setErrorText(firstNameError_);
  phoneField_->setErrorText(phoneError_);
  phoneField_->setCountryButtonLabel(s.contactFormChooseCountry(localizedName(country_, this)));
  renderOwnFields(busy);
  banner_->setText(generalError_.value_or(QString()));
  banner_->setVisible(generalError_.has_value());
  save_->setLoading(busy);
}

void ContactFormPage::renderOwnFields(bool) {}

void ContactFormPage::leave() {
  foundation::spawn(BackNavigation::popOrHome(scope_.container(), this), look_.area);
}

QCoro::Task<> ContactFormPage::submit() {
  if (isBusy()) co_return;
  const ContactsFormsStrings s = ContactsFormsStrings::of(this);
  firstNameError_.reset();
  phoneError_.reset();
  usernameError_.reset();
  generalError_.reset();
  const ContactFormCheck checked = check();
  switch (checked.problem) {
    case ContactFormProblem::none:
      break;
    case ContactFormProblem::firstNameMissing:
      firstNameError_ = s.contactFormFirstNameMissing();
      break;
    case ContactFormProblem::phoneInvalid:
      phoneError_ = s.contactFormPhoneInvalid();
      break;
    case ContactFormProblem::usernameInvalid:
      usernameError_ = s.contactFormUsernameInvalid();
      break;
    case ContactFormProblem::phoneOrUsernameMissing:
      generalError_ = s.contactFormPhoneOrUsername();
      break;
  }
  render();
  if (checked.problem != ContactFormProblem::none) co_return;

  auto alive = lifetime_.token();
  std::exception_ptr failure;
  try {
    co_await send(checked);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  if (!failure) {
    leave();
    co_return;
  }
  const ContactFormFailure shown = contactFormFailure(failure, look_.editing, this);
  if (shown.underPhone)
    phoneError_ = shown.text;
  else
    generalError_ = shown.text;
  render();
}

QCoro::Task<> ContactFormPage::pickCountry() {
  if (isBusy()) co_return;
  auto alive = lifetime_.token();
  const std::optional<Country> picked = co_await showCountryPickerSheet(this, country_);
  if (!alive || !picked) co_return;
  choose(*picked);
}

void ContactFormPage::choose(const Country& country) {
  country_ = country;
  phoneField_->setCountry(country_);
  phone_.clear();
  phoneError_.reset();
  render();
}

void ContactFormPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
