// UsernameAvailabilityLink: the line under a username field: the rules while nothing is known, else the
// result of the checks as a feedback block (success, error or warning). usernameFieldStatus() maps the same
// status to the text field's icon. The profile set-up and the settings' username editor show both.
//
//   auto* hint = new UsernameAvailabilityLink(this);
//   hint->setStatus(state.usernameStatus);
//   field->setStatus(usernameFieldStatus(state.usernameStatus));
//
// Inset by 4 px left and right; texts follow the widget's language. UI thread only.
#pragma once

#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/utils/username_rules.h"
#include "app/l10n/profile_setup_strings.h"

#include <QtWidgets/QWidget>

class QVBoxLayout;

namespace halvoren {

TextFieldStatus usernameFieldStatus(UsernameStatus status);

class UsernameAvailabilityLink : public QWidget {
  Q_OBJECT

 public:
  explicit UsernameAvailabilityLink(QWidget* parent = nullptr);

  void setStatus(UsernameStatus status);
  UsernameStatus status() const { return status_; }
  // The text shown for `status` in `texts`' language.
  static QString textFor(UsernameStatus status, const ProfileSetupStrings& texts);
  QString text() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void rebuild();

  UsernameStatus status_ = UsernameStatus::idle;
  QVBoxLayout* layout_;
  QWidget* content_ = nullptr;
};

}  // namespace halvoren
