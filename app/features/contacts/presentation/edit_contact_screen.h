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
#include "app/core/ui/inputs/country.h"
#include "app/core/ui/inputs/text_editing_controller.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class AuthTopBar;
class ErrorBannerBox;
class HalvorenTextField;
class PhoneField;
class PrimaryButton;

class EditContactScreen : public QWidget {
  Q_OBJECT

 public:
  EditContactScreen(foundation::ProviderContainer& container, Contact contact, QWidget* parent = nullptr);
  ~EditContactScreen() override;

  TextEditingController* firstName() { return &firstName_; }
  TextEditingController* lastName() { return &lastName_; }
  TextEditingController* phone() { return &phone_; }
  const Country& country() const { return country_; }
  const std::optional<QString>& firstNameError() const { return firstNameError_; }
  const std::optional<QString>& phoneError() const { return phoneError_; }
  const std::optional<QString>& generalError() const { return generalError_; }
  bool isBusy() const;

  QCoro::Task<> submit();
  QCoro::Task<> pickCountry();
  void choose(const Country& country);

 protected:
  // The page colour of the theme: the screen shows in panes and windows that paint none of their own.
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();
  void leave();

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  Contact contact_;
  TextEditingController firstName_;
  TextEditingController lastName_;
  TextEditingController phone_;
  Country country_;
  std::optional<QString> firstNameError_;
  std::optional<QString> phoneError_;
  std::optional<QString> generalError_;

  AuthTopBar* topBar_ = nullptr;
  HalvorenTextField* firstNameField_ = nullptr;
  HalvorenTextField* lastNameField_ = nullptr;
  PhoneField* phoneField_ = nullptr;
  ErrorBannerBox* banner_ = nullptr;
  PrimaryButton* save_ = nullptr;
};

}  // namespace halvoren
