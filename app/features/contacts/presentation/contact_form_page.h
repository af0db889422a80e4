// ContactFormPage: what both forms of a personal contact share (a new one, an edited one): the app bar with the
// form's title, first and last name, a phone with its country, the error banner and Save, in a scroll page of
// the form's width. Save checks the entry first (errors under their fields, one at a time), then sends it; a
// refusal of the server shows under the phone or in the banner above Save. While the request runs the fields,
// Save and the back action are withdrawn; success leaves the page, and a reply that comes after the page has
// gone changes nothing.
//
// A form adds its own fields between the phone and the banner through `formLayout()`, then calls `finish()`;
// it says how its entry is checked (`check`) and sent (`send`) and what makes it busy (`isBusy`).
//
//   class CreateContactScreen : public ContactFormPage { … };   // create_contact_screen.cpp
//
// Keys, after the form's key prefix ("create-contact"): "-screen", "-first-name", "-last-name", "-phone",
// "-error-banner", "-submit". UI thread only; the container outlives the page.
#pragma once

#include "app/core/ui/inputs/country.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/contacts/presentation/create_contact_input.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <exception>
#include <optional>

class QVBoxLayout;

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

// What sets a contact form apart: its keys, the area its background work is reported under, and whether it
// edits a contact (its title, and how a failure reads).
struct ContactFormLook {
  QString keyPrefix;
  QString area;
  bool editing = false;
};

class ContactFormPage : public QWidget {
  Q_OBJECT

 public:
  ~ContactFormPage() override;

  TextEditingController* firstName() { return &firstName_; }
  TextEditingController* lastName() { return &lastName_; }
  TextEditingController* phone() { return &phone_; }
  const Country& country() const { return country_; }
  const std::optional<QString>& firstNameError() const { return firstNameError_; }
  const std::optional<QString>& phoneError() const { return phoneError_; }
  const std::optional<QString>& generalError() const { return generalError_; }
  virtual bool isBusy() const = 0;

  QCoro::Task<> submit();
  QCoro::Task<> pickCountry();
  // What a choice in the country sheet does: another country, an empty phone and no phone error.
  void choose(const Country& country);

 protected:
  ContactFormPage(foundation::ProviderContainer& container, ContactFormLook look, Country country,
                  const QString& firstName, const QString& lastName, QWidget* parent);

  // The column the form's own fields join, below the phone.
  QVBoxLayout* formLayout() const { return formLayout_; }
  QWidget* formColumn() const { return formColumn_; }
  // Adds the banner and Save below the form's own fields, and draws the page once.
  void finish();
  void render();

  virtual ContactFormCheck check() const = 0;
  virtual QCoro::Task<> send(ContactFormCheck check) = 0;
  // The form's own fields: withdrawn while busy, their errors shown.
  virtual void renderOwnFields(bool busy);

  // The page colour of the theme: the page shows in panes and windows that paint none of their own.
  void paintEvent(QPaintEvent* event) override;

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  TextEditingController firstName_;
  TextEditingController lastName_;
  TextEditingController phone_;
  Country country_;
  std::optional<QString> firstNameError_;
  std::optional<QString> phoneError_;
  std::optional<QString> usernameError_;
  std::optional<QString> generalError_;

  HalvorenTextField* firstNameField_ = nullptr;
  PhoneField* phoneField_ = nullptr;

 private:
  void leave();

  ContactFormLook look_;
  AuthTopBar* topBar_ = nullptr;
  HalvorenTextField* lastNameField_ = nullptr;
  ErrorBannerBox* banner_ = nullptr;
  PrimaryButton* save_ = nullptr;
  QWidget* formColumn_ = nullptr;
  QVBoxLayout* formLayout_ = nullptr;
  QWidget* scrollArea_ = nullptr;
  QWidget* appBar_ = nullptr;
};

}  // namespace halvoren
