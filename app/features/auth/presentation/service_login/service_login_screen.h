// ServiceLoginScreen: "/auth/service-login", where a service account (an app reviewer's) signs in with its
// phone and the password from the review notes (ServiceLoginController), then goes home.
//
//   auto* screen = new ServiceLoginScreen(container, u"+79990000000"_s);
//
// Keys: "service-login-field" (HalvorenTextField), "service-login-banner", "service-login-submit",
// "service-login-check". The password field takes the keyboard focus when shown; Enter submits when allowed.
// UI thread only.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/auth/application/service_login_state.h"
#include "foundation/async/lifetime.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class AuthTopBarCheckButton;
class HalvorenTextField;
class NetworkErrorBanner;
class PrimaryButton;
class ServiceLoginController;
class SignInPage;

class ServiceLoginScreen : public QWidget {
  Q_OBJECT

 public:
  ServiceLoginScreen(foundation::ProviderContainer& container, QString phoneE164, QWidget* parent = nullptr);

  HalvorenTextField* passwordField() const { return field_; }
  TextEditingController& passwordText() { return password_; }
  void submit();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::shared_ptr<ServiceLoginController> controller() const;
  void apply(const ServiceLoginState& state);
  void refreshSubmitEnabled();
  void back();

  foundation::ProviderContainer& container_;
  QString phone_;
  TextEditingController password_;
  foundation::ConsumerScope scope_;
  SignInPage* page_;
  HalvorenTextField* field_;
  NetworkErrorBanner* banner_;
  PrimaryButton* submit_;
  AuthTopBarCheckButton* check_;
  QString lastPassword_;  // the text the last change reaction saw: caret moves alone change nothing
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
