#include "app/features/contacts/presentation/create_contact_screen.h"

#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/features/contacts/application/create_contact_controller.h"
#include "app/l10n/contacts_forms_strings.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

CreateContactScreen::CreateContactScreen(foundation::ProviderContainer& container, QWidget* parent)
    : ContactFormPage(container,
                      {.keyPrefix = u"create-contact"_s, .area = u"[CreateContact]"_s, .editing = false},
                      supportedCountries().front(), QString(), QString(), parent) {
  const ContactsFormsStrings s = ContactsFormsStrings::of(this);
  QPointer<CreateContactScreen> self(this);
  firstNameField_->setAutofocus(true);

  usernameField_ = new HalvorenTextField(s.contactFormUsername(), &username_, formColumn());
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
  formLayout()->addWidget(usernameField_);
  finish();

  scope_.watch(createContactControllerProvider, [self](const auto&) {
    if (self) self->render();
  });
}

bool CreateContactScreen::isBusy() const { return scope_.read(createContactControllerProvider).isLoading(); }

ContactFormCheck CreateContactScreen::check() const {
  return checkCreateContactForm({firstName_.text(), lastName_.text(), phone_.text(), username_.text()},
                                country_);
}

QCoro::Task<> CreateContactScreen::send(ContactFormCheck check) {
  auto controller = scope_.read(createContactControllerProvider.notifier());
  co_await controller->submit(check.firstName, check.lastName, check.phone, u"MANUAL"_s, check.username);
}

void CreateContactScreen::renderOwnFields(bool busy) {
  usernameField_->setEnabled(!busy);
  usernameField_->setErrorText(usernameError_);
}

}  // namespace halvoren
