// PasswordResetConfirmScreen: "/auth/password-reset/confirm", where the user types the SMS code of a password
// reset. Typing the sixth digit submits; "Confirm" ("reset-confirm-submit") submits too. A refused code shows
// its reason under the field ("reset-confirm-error"); a reset that no longer exists leads back to the
// password sign-in.
//
//   auto* screen = new PasswordResetConfirmScreen(container, ResetConfirmArgs{phone, token});
//
// After a successful confirmation the session is signed in, so the router's redirect takes the user away from
// this location on its next turn. The offer to create a new password therefore does not belong to the screen:
// offerNewPasswordThenHome() shows it over the window, then goes to "/home" and, when accepted, opens the
// password wizard on top. UI thread only.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/auth/application/password_reset_confirm_controller.h"
#include "app/features/auth/presentation/reset/reset_args.h"
#include "app/l10n/auth_recovery_strings.h"
#include "foundation/di/consumer_scope.h"

#include "foundation/async/task.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class KitLabel;
class OtpField;
class PrimaryButton;
class RecoveryFormPage;

class PasswordResetConfirmScreen : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCodeLength = 6;
  static inline const QString kPasswordWizardPath = QStringLiteral("/settings/security/password");

  PasswordResetConfirmScreen(foundation::ProviderContainer& container, ResetConfirmArgs args,
                             QWidget* parent = nullptr);

  TextEditingController& code() { return code_; }
  // The error line for `state`, or none.
  static std::optional<QString> errorText(const PasswordResetConfirmState& state,
                                          const AuthRecoveryStrings& texts);

  // Asks whether to create a new password over `window`, then lands on "/home" (with the password wizard on
  // top when accepted). Needs nothing of the confirmation screen, which may be gone by then.
  static QCoro::Task<> offerNewPasswordThenHome(foundation::ProviderContainer* container, QWidget* window);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void render();
  void submit();
  QCoro::Task<> runSubmit(QString code);

  foundation::ConsumerScope scope_;
  ResetConfirmArgs args_;
  TextEditingController code_;
  PasswordResetConfirmState state_;

  RecoveryFormPage* page_;
  KitLabel* title_;
  KitLabel* prompt_;
  OtpField* field_;
  KitLabel* error_;
  PrimaryButton* confirm_;
};

}  // namespace halvoren
