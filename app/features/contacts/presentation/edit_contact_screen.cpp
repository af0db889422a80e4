#include "app/features/contacts/presentation/edit_contact_screen.h"

#include "app/core/ui/inputs/phone_field.h"
#include "app/features/contacts/application/edit_contact_controller.h"

#include <QtCore/QPointer>

namespace halvoren {

using namespace Qt::StringLiterals;

EditContactScreen::EditContactScreen(foundation::ProviderContainer& container, Contact contact,
                                     QWidget* parent)
    : ContactFormPage(container,
                      {.keyPrefix = u"edit-contact"_s, .area = u"[EditContact]"_s, .editing = true},
                      contactPhoneCountry(contact.phone), contact.firstName,
                      contact.lastName.value_or(QString()), parent),
      contact_(std::move(contact)) {
  // The stored number in the field's own mask, as if it had been typed; a longer one stays as digits.
  const QString digits = contactPhoneNationalDigits(contact_.phone, country_);
  phone_.setText(digits.size() <= country_.maxLength ? phoneField_->formatter().apply(digits) : digits);
  finish();

  QPointer<EditContactScreen> self(this);
  scope_.watch(editContactControllerProvider, [self](const auto&) {
    if (self) self->render();
  });
}

bool EditContactScreen::isBusy() const { return scope_.read(editContactControllerProvider).isLoading(); }

ContactFormCheck EditContactScreen::check() const {
  return checkEditContactForm({firstName_.text(), lastName_.text(), phone_.text(), {}}, country_,
                              contact_.lastName, contact_.phone);
}

QCoro::Task<> EditContactScreen::send(ContactFormCheck check) {
  auto controller = scope_.read(editContactControllerProvider.notifier());
  co_await controller->submit(contact_.serverId(), check.firstName, check.lastName, check.phone);
}

}  // namespace halvoren
