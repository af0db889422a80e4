// ContactFormFrame: what the create and edit contact forms have in common — the app bar with its title,
// a column of at most 480 px with the first and last name fields, the phone with its country, the screen's
// own further fields, the error banner and Save. The screen keeps the checks and the request; the frame
// keeps the entry, the errors it shows and the busy state (fields, Save and back withdrawn).
//
//   form_ = new ContactFormFrame(u"edit-contact"_s, s.contactEditTitle(), country, this);
//   form_->setOnSave([this] { spawn(submit()); });
//   form_->setOnBack([this] { leave(); });
//   form_->addField(usernameField);              // below the phone, above the banner
//   form_->render(busy);
//
// Keys: "<prefix>-first-name", "<prefix>-last-name", "<prefix>-phone", "<prefix>-error-banner",
// "<prefix>-submit". Typing a first name clears its error. UI thread only.
#pragma once

#include "app/core/ui/inputs/country.h"
#include "app/core/ui/inputs/text_editing_controller.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace halvoren {

class AuthTopBar;
class ErrorBannerBox;
class HalvorenTextField;
class PhoneField;
class PrimaryButton;

class ContactFormFrame : public QWidget {
  Q_OBJECT

 public:
  ContactFormFrame(const QString& keyPrefix, const QString& title, Country country, QWidget* parent);
  ~ContactFormFrame() override;

  TextEditingController firstName;
  TextEditingController lastName;
  TextEditingController phone;
  std::optional<QString> firstNameError;
  std::optional<QString> phoneError;
  std::optional<QString> generalError;

  const Country& country() const { return country_; }
  PhoneField* phoneField() const { return phoneField_; }
  // The column the fields stand in, for a screen's own fields.
  QWidget* column() const { return column_; }
  void addField(QWidget* field);

  void setOnSave(std::function<void()> onSave);
  void setOnBack(std::function<void()> onBack);
  // Called after the entry changed what the frame shows (a cleared error), so the screen renders again.
  void setOnChanged(std::function<void()> onChanged);

  // Shows the errors, the banner and the busy state; the screen's own fields are enabled with the frame's.
  void render(bool busy);
  void clearErrors();
  // Asks for a country in the sheet unless `busy` says the form is sending; a pick goes through choose.
  QCoro::Task<> pickCountry(std::function<bool()> busy);
  // Another country, an empty phone and no phone error.
  void choose(const Country& country);

 protected:
  // The page colour of the theme: the screen shows in panes and windows that paint none of their own.
  void paintEvent(QPaintEvent* event) override;

 private:
  HalvorenTextField* nameField(const QString& label, const QString& key, TextEditingController* text);

  Country country_;
  std::function<void()> onBack_;
  std::function<void()> onChanged_;
  foundation::Lifetime lifetime_;
  AuthTopBar* topBar_ = nullptr;
  QWidget* column_ = nullptr;
  QVBoxLayout* fields_ = nullptr;
  QList<QWidget*> extraFields_;
  HalvorenTextField* firstNameField_ = nullptr;
  HalvorenTextField* lastNameField_ = nullptr;
  PhoneField* phoneField_ = nullptr;
  ErrorBannerBox* banner_ = nullptr;
  PrimaryButton* save_ = nullptr;
};

}  // namespace halvoren
