// PasswordLoginScreen: "/auth/password-login", where a user whose account has a cloud password signs in with
// it (PasswordLoginController). When the server asks for a code too, it pushes the code step with the typed
// password, which finishes the sign-in there. "Forgot your password?" starts a reset (PasswordResetStart).
//
//   auto* screen = new PasswordLoginScreen(container, PasswordLoginArgs{u"+79991234567"_s, false});
//
// Keys: "password-login-field" (HalvorenTextField), "password-login-hint", "password-login-banner",
// "password-login-submit", "password-login-check", "password-login-forgot". The password field takes the
// keyboard focus when shown; Enter submits when allowed. UI thread only.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/auth/application/password_login_state.h"
#include "app/features/auth/domain/args/password_login_args.h"
#include "foundation/async/lifetime.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include "foundation/async/task.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class AuthTopBarCheckButton;
class HalvorenTextField;
class KitLabel;
class KitTextButton;
class NetworkErrorBanner;
class PasswordLoginController;
class PrimaryButton;
class SignInPage;

// The error line under the password field for `state`, in the language of `widget`; none when no line shows.
std::optional<QString> passwordLoginErrorText(const PasswordLoginState& state, const QWidget* widget);

class PasswordLoginScreen : public QWidget {
  Q_OBJECT

 public:
  PasswordLoginScreen(foundation::ProviderContainer& container, PasswordLoginArgs args,
                      QWidget* parent = nullptr);

  HalvorenTextField* passwordField() const { return field_; }
  TextEditingController& passwordText() { return password_; }
  void submit();
  void forgotPassword();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::shared_ptr<PasswordLoginController> controller() const;
  void apply(const PasswordLoginState& state);
  void refreshSubmitEnabled();
  QCoro::Task<> runSubmit();
  QCoro::Task<> runForgotPassword();
  void back();

  foundation::ProviderContainer& container_;
  PasswordLoginArgs args_;
  TextEditingController password_;
  foundation::ConsumerScope scope_;
  SignInPage* page_;
  KitLabel* hint_;
  HalvorenTextField* field_;
  NetworkErrorBanner* banner_;
  PrimaryButton* submit_;
  KitTextButton* forgot_;
  AuthTopBarCheckButton* check_;
  bool requestingReset_ = false;
  QString lastPassword_;  // the text the last change reaction saw: caret moves alone change nothing
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
