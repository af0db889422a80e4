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

#include "app/core/ui/inputs/country.h"
#include "app/core/ui/inputs/text_editing_controller.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <exception>
#include <optional>

namespace halvoren {

class AuthTopBar;
class ErrorBannerBox;
class HalvorenTextField;
class PhoneField;
class PrimaryButton;

// Where a failed save of a contact form is shown, and with which text.
struct ContactFormFailure {
  bool underPhone = false;  // else in the banner
  QString text;
};
// The text of a failure of the create form (`editing` false) or the edit form, by the contacts error's reason;
// any other failure gives the form's generic text.
ContactFormFailure contactFormFailure(const std::exception_ptr& failure, bool editing,
                                      const QWidget* context);

class CreateContactScreen : public QWidget {
  Q_OBJECT

 public:
  explicit CreateContactScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~CreateContactScreen() override;

  TextEditingController* firstName() { return &firstName_; }
  TextEditingController* lastName() { return &lastName_; }
  TextEditingController* phone() { return &phone_; }
  TextEditingController* username() { return &username_; }
  const Country& country() const { return country_; }
  const std::optional<QString>& firstNameError() const { return firstNameError_; }
  const std::optional<QString>& phoneError() const { return phoneError_; }
  const std::optional<QString>& usernameError() const { return usernameError_; }
  const std::optional<QString>& generalError() const { return generalError_; }
  bool isBusy() const;

  QCoro::Task<> submit();
  QCoro::Task<> pickCountry();
  // What a choice in the country sheet does: another country, an empty phone and no phone error.
  void choose(const Country& country);

 protected:
  // The page colour of the theme: the screen shows in panes and windows that paint none of their own.
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();
  void leave();

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  TextEditingController firstName_;
  TextEditingController lastName_;
  TextEditingController phone_;
  TextEditingController username_;
  Country country_;
  std::optional<QString> firstNameError_;
  std::optional<QString> phoneError_;
  std::optional<QString> usernameError_;
  std::optional<QString> generalError_;

  AuthTopBar* topBar_ = nullptr;
  HalvorenTextField* firstNameField_ = nullptr;
  HalvorenTextField* lastNameField_ = nullptr;
  PhoneField* phoneField_ = nullptr;
  HalvorenTextField* usernameField_ = nullptr;
  ErrorBannerBox* banner_ = nullptr;
  PrimaryButton* save_ = nullptr;
};

}  // namespace halvoren
