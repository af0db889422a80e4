// EditContactScreen: "/contacts/edit" with the Contact as the route's extra: the name and phone of a personal
// contact (the username is not edited). The phone opens in the country the stored number belongs to, with its
// national digits. Save checks the entry (first name, then phone), then sends what the form holds; a last
// name or phone the user emptied is sent as removed. While the request runs the fields, Save and the back
// action are withdrawn; success leaves the screen; a reply after the screen has gone changes nothing.
//
//   auto* screen = new EditContactScreen(container, contact);
//
// Keys: "edit-contact-screen", "edit-contact-first-name", "edit-contact-last-name", "edit-contact-phone",
// "edit-contact-error-banner", "edit-contact-submit". UI thread only; the container outlives the screen.
#pragma once

#include "app/core/people/contact.h"
#include "app/features/contacts/presentation/contact_form_page.h"

namespace halvoren {

class EditContactScreen : public ContactFormPage {
  Q_OBJECT

 public:
  EditContactScreen(foundation::ProviderContainer& container, Contact contact, QWidget* parent = nullptr);

  bool isBusy() const override;

 protected:
  ContactFormCheck check() const override;
  QCoro::Task<> send(ContactFormCheck check) override;

 private:
  Contact contact_;
};

}  // namespace halvoren
