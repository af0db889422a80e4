#include "app/features/contacts/presentation/create_contact_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/phone_field.h"
#include "app/features/contacts/application/create_contact_controller.h"
#include "app/features/contacts/data/contacts_exception.h"
#include "app/features/contacts/presentation/contact_form_frame.h"
#include "app/features/contacts/presentation/create_contact_input.h"
#include "app/l10n/contacts_forms_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kCreateContactArea = u"[CreateContact]"_s;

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
    const std::optional<QString>& message = e.serverMessage();
    return {false, message && !message->isEmpty() ? *message : generic};
  } catch (...) {
  }
  return {false, generic};
}

CreateContactScreen::CreateContactScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"create-contact-screen"_s);
  const ContactsFormsStrings s = ContactsFormsStrings::of(this);
  QPointer<CreateContactScreen> self(this);
  form_ =
      new ContactFormFrame(u"create-contact"_s, s.contactCreateTitle(), supportedCountries().front(), this);
  form_->findChild<HalvorenTextField*>(u"create-contact-first-name"_s)->setAutofocus(true);
  form_->setOnChanged([self] {
    if (self) self->render();
  });
  form_->setOnBack([self] {
    if (self) self->leave();
  });
  form_->setOnSave([self] {
    if (self) foundation::spawn(self->submit(), kCreateContactArea);
  });
  form_->phoneField()->setOnCountryTap([self] {
    if (self) foundation::spawn(self->pickCountry(), kCreateContactArea);
  });

  usernameField_ = new HalvorenTextField(s.contactFormUsername(), &username_, form_->column());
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
  form_->addField(usernameField_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(form_);

  scope_.watch(createContactControllerProvider, [self](const auto&) {
    if (self) self->render();
  });
  render();
}

CreateContactScreen::~CreateContactScreen() { lifetime_.end(); }

TextEditingController* CreateContactScreen::firstName() { return &form_->firstName; }
TextEditingController* CreateContactScreen::lastName() { return &form_->lastName; }
TextEditingController* CreateContactScreen::phone() { return &form_->phone; }
const Country& CreateContactScreen::country() const { return form_->country(); }
const std::optional<QString>& CreateContactScreen::firstNameError() const { return form_->firstNameError; }
const std::optional<QString>& CreateContactScreen::phoneError() const { return form_->phoneError; }
const std::optional<QString>& CreateContactScreen::generalError() const { return form_->generalError; }

bool CreateContactScreen::isBusy() const { return scope_.read(createContactControllerProvider).isLoading(); }

void CreateContactScreen::render() {
  usernameField_->setErrorText(usernameError_);
  form_->render(isBusy());
}

void CreateContactScreen::leave() {
  foundation::spawn(BackNavigation::popOrHome(scope_.container(), this), kCreateContactArea);
}

QCoro::Task<> CreateContactScreen::submit() {
  if (isBusy()) co_return;
  const ContactsFormsStrings s = ContactsFormsStrings::of(this);
  form_->clearErrors();
  usernameError_.reset();
  const ContactFormCheck check = checkCreateContactForm(
      {form_->firstName.text(), form_->lastName.text(), form_->phone.text(), username_.text()},
      form_->country());
  switch (check.problem) {
    case ContactFormProblem::none:
      break;
    case ContactFormProblem::firstNameMissing:
      form_->firstNameError = s.contactFormFirstNameMissing();
      break;
    case ContactFormProblem::phoneInvalid:
      form_->phoneError = s.contactFormPhoneInvalid();
      break;
    case ContactFormProblem::usernameInvalid:
      usernameError_ = s.contactFormUsernameInvalid();
      break;
    case ContactFormProblem::phoneOrUsernameMissing:
      form_->generalError = s.contactFormPhoneOrUsername();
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
    form_->phoneError = shown.text;
  else
    form_->generalError = shown.text;
  render();
}

QCoro::Task<> CreateContactScreen::pickCountry() {
  QPointer<CreateContactScreen> self(this);
  co_await form_->pickCountry([self] { return !self || self->isBusy(); });
}

void CreateContactScreen::choose(const Country& country) { form_->choose(country); }

}  // namespace halvoren
