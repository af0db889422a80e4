// CreateContactScreen: "/contacts/create", the form of a new personal contact: first and last name, a phone
// with its country, and a Halvoren username that links the contact to an account. Save checks the entry
// first (errors under their fields, one at a time), then sends it; a refusal of the server shows under the
// phone or in the banner above Save. While the request runs the fields, Save and the back action are
// withdrawn; success leaves the screen, and a reply that comes after the screen has gone changes nothing.
//
//   auto* screen = new CreateContactScreen(container);     // the router builds it for "/contacts/create"
//
// Keys: "create-contact-screen", "create-contact-first-name", "create-contact-last-name",
// "create-contact-phone", "create-contact-username", "create-contact-error-banner", "create-contact-submit".
// UI thread only; the container outlives the screen.
#pragma once

#include "app/features/contacts/presentation/contact_form_page.h"

namespace halvoren {

class CreateContactScreen : public ContactFormPage {
  Q_OBJECT

 public:
  explicit CreateContactScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  TextEditingController* username() { return &username_; }
  const std::optional<QString>& usernameError() const { return usernameError_; }
  bool isBusy() const override;

 protected:
  ContactFormCheck check() const override;
  QCoro::Task<> send(ContactFormCheck check) override;
  void renderOwnFields(bool busy) override;

 private:
  TextEditingController username_;
  HalvorenTextField* usernameField_ = nullptr;
};

}  // namespace halvoren
