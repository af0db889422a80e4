#include "app/features/contacts/presentation/create_contact_screen.h"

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
#include "app/features/contacts/application/create_contact_controller.h"
#include "app/features/contacts/data/contacts_exception.h"
#include "app/features/contacts/presentation/create_contact_input.h"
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

const QString kCreateContactArea = u"[CreateContact]"_s;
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

CreateContactScreen::CreateContactScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this), country_(supportedCountries().front()) {
  setObjectName(u"create-contact-screen"_s);
  const ContactsFormsStrings s = ContactsFormsStrings::of(this);
  QPointer<CreateContactScreen> self(this);

  auto* bar = new HalvorenAppBar(this);
  topBar_ = bar->topBar();
  topBar_->setTitle(s.contactCreateTitle());

  ScrollPage body =
      makeScrollPage(this, {.maxWidth = kContactFormWidth, .margins = {16, 12, 16, 24}, .spacing = 12});
  const auto nameField = [&](const QString& label, const QString& key, TextEditingController* text) {
    auto* field = new HalvorenTextField(label, text, body.column);
    field->setObjectName(key);
    field->setTextCapitalization(TextCapitalization::words);
    field->setInputFormatters({personNameInputFilter});
    field->setMaxLines(1);
    body.layout->addWidget(field);
    return field;
  };
  firstNameField_ = nameField(s.contactFormFirstName(), u"create-contact-first-name"_s, &firstName_);
  firstNameField_->setAutofocus(true);
  connect(&firstName_, &TextEditingController::changed, this, [self] {
    if (self && self->firstNameError_) {
      self->firstNameError_.reset();
      self->render();
    }
  });
  lastNameField_ = nameField(s.contactFormLastName(), u"create-contact-last-name"_s, &lastName_);

  phoneField_ = new PhoneField(&phone_, country_, body.column);
  phoneField_->setObjectName(u"create-contact-phone"_s);
  phoneField_->setOnCountryTap([self] {
    if (self) foundation::spawn(self->pickCountry(), kCreateContactArea);
  });
  body.layout->addWidget(phoneField_);

  usernameField_ = new HalvorenTextField(s.contactFormUsername(), &username_, body.column);
  usernameField_->setObjectName(u"create-contact-username"_s);
  usernameField_->setKeyboardType(KeyboardKind::text);
  usernameField_->setTextCapitalization(TextCapitalization::none);
  usernameField_->setPrefixText(u"@"_s);
  usernameField_->setHelperText(s.contactFormUsernameHelper());
  usernameField_->setEnableSuggestions(false);
  usernameField_->setAutocorrect(false);
  usernameField_->setMaxLines(1);
  connect(&username_, &TextEditingController::changed, this, [self] {
    if (self && self->usernameError_) {
      self->usernameError_.reset();
      self->render();
    }
  });
  body.layout->addWidget(usernameField_);

  banner_ = new ErrorBannerBox(body.column);
  banner_->setObjectName(u"create-contact-error-banner"_s);
  body.layout->addWidget(banner_);
  save_ = new PrimaryButton(s.contactFormSave(), body.column);
  save_->setObjectName(u"create-contact-submit"_s);
  save_->setOnPressed([self] {
    if (self) foundation::spawn(self->submit(), kCreateContactArea);
  });
  body.layout->addWidget(save_);
  body.layout->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(body.area, 1);

  scope_.watch(createContactControllerProvider, [self](const auto&) {
    if (self) self->render();
  });
  render();
}

CreateContactScreen::~CreateContactScreen() { lifetime_.end(); }

bool CreateContactScreen::isBusy() const { return scope_.read(createContactControllerProvider).isLoading(); }

void CreateContactScreen::render() {
  const bool busy = isBusy();
  const ContactsFormsStrings s = ContactsFormsStrings::of(this);
  QPointer<CreateContactScreen> self(this);
  if (busy) {
    topBar_->setOnBack(nullptr);
  } else {
    topBar_->setOnBack([self] {
      if (self) self->leave();
    });
  }
  for (QWidget* field : {static_cast<QWidget*>(firstNameField_), static_cast<QWidget*>(lastNameField_),
                         static_cast<QWidget*>(phoneField_), static_cast<QWidget*>(usernameField_)})
    field->setEnabled(!busy);
  firstNameField_->setErrorText(firstNameError_);
  phoneField_->setErrorText(phoneError_);
  phoneField_->setCountryButtonLabel(s.contactFormChooseCountry(localizedName(country_, this)));
  usernameField_->setErrorText(usernameError_);
  banner_->setText(generalError_.value_or(QString()));
  banner_->setVisible(generalError_.has_value());
  save_->setLoading(busy);
}

void CreateContactScreen::leave() {
  foundation::spawn(BackNavigation::popOrHome(scope_.container(), this), kCreateContactArea);
}

QCoro::Task<> CreateContactScreen::submit() {
  if (isBusy()) co_return;
  const ContactsFormsStrings s = ContactsFormsStrings::of(this);
  firstNameError_.reset();
  phoneError_.reset();
  usernameError_.reset();
  generalError_.reset();
  const ContactFormCheck check = checkCreateContactForm(
      {firstName_.text(), lastName_.text(), phone_.text(), username_.text()}, country_);
  switch (check.problem) {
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
  if (check.problem != ContactFormProblem::none) co_return;

  auto alive = lifetime_.token();
  auto controller = scope_.read(createContactControllerProvider.notifier());
  std::exception_ptr failure;
  try {
    co_await controller->submit(check.firstName, check.lastName, check.phone, u"MANUAL"_s, check.username);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  if (!failure) {
    leave();
    co_return;
  }
  const ContactFormFailure shown = contactFormFailure(failure, false, this);
  if (shown.underPhone)
    phoneError_ = shown.text;
  else
    generalError_ = shown.text;
  render();
}

QCoro::Task<> CreateContactScreen::pickCountry() {
  if (isBusy()) co_return;
  auto alive = lifetime_.token();
  const std::optional<Country> picked = co_await showCountryPickerSheet(this, country_);
  if (!alive || !picked) co_return;
  choose(*picked);
}

void CreateContactScreen::choose(const Country& country) {
  country_ = country;
  phoneField_->setCountry(country_);
  phone_.clear();
  phoneError_.reset();
  render();
}

void CreateContactScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
