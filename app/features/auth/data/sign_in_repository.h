// SignInRepository: the server calls of the sign-in steps: asking for a one-time code and verifying it, the
// cloud password and service logins, the registration that creates the account and the username check of
// the registration form. It only talks to the server: the session tokens it hands back are saved by the
// caller, and neither they nor the passwords it sends are logged or kept.
//
//   auto repo = std::make_shared<SignInRepository>(authApi, passwordApi, publicApi);
//   std::optional<api::VerifyOtpApiResponse> answer = co_await repo->verifyOtp(request);
//   api::AuthTokens tokens = co_await repo->completeRegistration(request);
//
// An empty reply is none (the steps decide what it means), except for the registration, which fails with
// EmptyReplyError then: a success without tokens would leave a "signed-in" user who cannot sign in. The HTTP
// client's failures reach the caller unchanged. Stateless; may be dropped while its calls run. UI thread only.
#pragma once

#include "foundation/async/task.h"

#include "halvoren_api/model/auth_models.h"
#include "halvoren_api/model/users_models.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

namespace api {
class AuthApi;
class AuthPasswordApi;
class AuthPublicApi;
}  // namespace api

class SignInRepository {
 public:
  SignInRepository(std::shared_ptr<api::AuthApi> auth, std::shared_ptr<api::AuthPasswordApi> passwords,
                   std::shared_ptr<api::AuthPublicApi> publicAuth);

  QCoro::Task<std::optional<api::SendOtpResponse>> sendOtp(api::SendOtpRequest request) const;
  // The whole envelope: its meta names the request when the answer carries nothing to go on with.
  QCoro::Task<std::optional<api::VerifyOtpApiResponse>> verifyOtp(api::VerifyOtpRequest request) const;
  QCoro::Task<std::optional<api::PasswordLoginResponse>> passwordLogin(
      api::PasswordLoginRequest request) const;
  QCoro::Task<std::optional<api::AuthTokens>> serviceLogin(api::ServiceLoginRequest request) const;
  QCoro::Task<api::AuthTokens> completeRegistration(api::CompleteRegistrationRequest request) const;
  QCoro::Task<std::optional<api::UsernameAvailabilityResponse>> checkRegistrationUsername(
      QString username, QString registrationToken) const;

 private:
  std::shared_ptr<api::AuthApi> auth_;
  std::shared_ptr<api::AuthPasswordApi> passwords_;
  std::shared_ptr<api::AuthPublicApi> publicAuth_;
};

}  // namespace halvoren
