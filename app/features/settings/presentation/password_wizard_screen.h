// PasswordWizardScreen: "/settings/security/password", the steps that create a first cloud password, change
// it (with the current one or, when that is forgotten, with a code the server sends), or delete it. Each step
// shows one field and one button; the new password is checked by the password rules and graded by the
// strength bar, and the save goes through PasswordMutationController. Success leaves the wizard with a toast.
//
//   auto* wizard = new PasswordWizardScreen(container, PasswordWizardMode::change);
//
// Steps by mode: create — new, repeat; change — current (or code after "Forgot"), new, repeat; remove —
// current. Back on the first step leaves the wizard; otherwise it goes one step back, keeping what was typed.
// A refused current password brings the wizard back to the first step, where "Wrong password" shows; a
// refused code shows it on the step the save was made from.
//
// Keys: "password-wizard-screen", the fields "password-wizard-current", "password-wizard-code",
// "password-wizard-new", "password-wizard-repeat", "password-wizard-forgot", "password-wizard-submit", and
// the strength bar's. UI thread only; the container outlives the screen; a reply after it has gone changes
// nothing.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/settings/application/password_mutation_state.h"
#include "app/features/settings/domain/password_policy.h"
#include "app/features/settings/domain/password_wizard_mode.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class AuthTopBar;
class HalvorenTextField;
class KitTextButton;
class PasswordMutationController;
class PasswordStrengthBar;
class PrimaryButton;
struct ScrollPage;

enum class PasswordWizardStep { currentPassword, otpRecovery, newPassword, repeatPassword };

// The steps of a mode; `recovery` once a code stands in for the forgotten current password.
QList<PasswordWizardStep> passwordWizardSteps(PasswordWizardMode mode, bool recovery);

class PasswordWizardScreen : public QWidget {
  Q_OBJECT

 public:
  PasswordWizardScreen(foundation::ProviderContainer& container, PasswordWizardMode mode,
                       QWidget* parent = nullptr);
  ~PasswordWizardScreen() override;

  PasswordWizardMode mode() const { return mode_; }
  int stepIndex() const { return stepIndex_; }
  PasswordWizardStep currentStep() const;
  bool isRecovery() const { return recovery_; }
  // The message the wizard itself shows (a broken rule, a mismatch), in the screen's language.
  std::optional<QString> localError() const;
  QString title() const;
  // What the current step's field shows as its error.
  std::optional<QString> fieldError() const;

  TextEditingController& currentPassword() { return current_; }
  TextEditingController& code() { return code_; }
  TextEditingController& newPassword() { return new_; }
  TextEditingController& repeatPassword() { return repeat_; }

  // The button's action (and the keyboard's go action of every field).
  void submitStep();
  void back();
  void forgotCurrentPassword();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void addCurrentPassword(const ScrollPage& body);
  void addCode(const ScrollPage& body);
  void addNewPassword(const ScrollPage& body);
  std::shared_ptr<PasswordMutationController> controller() const;
  HalvorenTextField* passwordField(TextEditingController* text, const QString& key);
  HalvorenTextField* fieldOf(PasswordWizardStep step) const;
  void goNext();
  void setStep(int index);
  void onFieldChanged();
  void render();
  QString phone() const;
  QString violationMessage(PasswordViolation violation) const;
  // A broken rule, or none of them for the mismatch of the repeat.
  struct LocalError {
    std::optional<PasswordViolation> violation;
  };
  std::optional<QString> serverErrorMessage(const PasswordMutationState& state) const;
  QCoro::Task<> submitSet();
  QCoro::Task<> submitDelete();
  QCoro::Task<> runForgot();
  void finishSuccess(const QString& message);

  foundation::ConsumerScope scope_;
  PasswordWizardMode mode_;
  TextEditingController current_;
  TextEditingController code_;
  TextEditingController new_;
  TextEditingController repeat_;
  int stepIndex_ = 0;
  bool recovery_ = false;
  std::optional<LocalError> localError_;
  PasswordMutationState state_;
  bool finished_ = false;

  AuthTopBar* topBar_;
  HalvorenTextField* currentField_;
  HalvorenTextField* codeField_;
  HalvorenTextField* newField_;
  HalvorenTextField* repeatField_;
  QWidget* forgotBox_;
  KitTextButton* forgot_;
  QWidget* strengthBox_;
  PasswordStrengthBar* strength_;
  PrimaryButton* submit_;
  std::optional<int> focusedStep_;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
