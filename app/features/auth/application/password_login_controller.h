// PasswordLoginController: signs in with the phone and its cloud password, and finishes that sign-in after
// the code step when the server asked for a code. Failures become PasswordLoginState::error; it never
// navigates and never throws.
//
//   auto controller = container.read(passwordLoginControllerProvider(phone).notifier());
//   switch (co_await controller->submit(password)) { case PasswordLoginOutcome::loggedIn: … }
//   co_await controller->login(password, passwordToken);   // the code screen, after an accepted code
//
// One member per phone, auto-disposed; the code screen that this screen pushes reaches the same member. A
// request still running when the member is disposed changes nothing and yields `failed`, except that session
// tokens already received are still saved. UI thread only.
#pragma once

#include "app/features/auth/application/password_login_state.h"
#include "foundation/di/family.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/di/ref.h"
#include "foundation/http/http_response.h"
#include "foundation/reactive/state_notifier.h"

#include "foundation/async/task.h"

#include <optional>

namespace halvoren {

namespace foundation {
class HttpException;
}

// Minutes to wait from a refusal's "retry-after" header: whole seconds rounded up to minutes, 5 when the
// header is absent, not a whole number or not above 0.
int passwordLoginRetryAfterMinutes(const std::optional<foundation::HttpResponse>& reply);

class PasswordLoginController : public foundation::StateNotifier<PasswordLoginState> {
 public:
  PasswordLoginController(foundation::Ref& ref, const QString& phoneE164);

  QCoro::Task<PasswordLoginOutcome> submit(QString password);
  // One attempt; `passwordToken` is the token of an accepted code, none for a first attempt.
  QCoro::Task<PasswordLoginOutcome> login(QString password, std::optional<QString> passwordToken);
  void clearError();

 private:
  void mapError(const foundation::HttpException& error);
  void fail(PasswordLoginError error);

  foundation::ProviderContainer* container_;
};

extern const foundation::NotifierFamily<PasswordLoginController, QString> passwordLoginControllerProvider;

}  // namespace halvoren
