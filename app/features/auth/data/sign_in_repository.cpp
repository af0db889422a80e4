#include "app/features/auth/data/sign_in_repository.h"

#include "app/core/session/empty_reply_error.h"
#include "halvoren_api/api/auth_api.h"
#include "halvoren_api/api/auth_password_api.h"
#include "halvoren_api/api/auth_public_api.h"

namespace halvoren {

using namespace Qt::StringLiterals;

SignInRepository::SignInRepository(std::shared_ptr<api::AuthApi> auth,
                                   std::shared_ptr<api::AuthPasswordApi> passwords,
                                   std::shared_ptr<api::AuthPublicApi> publicAuth)
    : auth_(std::move(auth)), passwords_(std::move(passwords)), publicAuth_(std::move(publicAuth)) {}

QCoro::Task<std::optional<api::SendOtpResponse>> SignInRepository::sendOtp(
    api::SendOtpRequest request) const {
  auto auth = auth_;
  const auto reply = co_await auth->sendOtp(std::move(request));
  if (!reply.data) co_return std::nullopt;
  co_return reply.data->data;
}

QCoro::Task<std::optional<api::VerifyOtpApiResponse>> SignInRepository::verifyOtp(
    api::VerifyOtpRequest request) const {
  auto auth = auth_;
  auto reply = co_await auth->verifyOtp(std::move(request));
  co_return std::move(reply.data);
}

QCoro::Task<std::optional<api::PasswordLoginResponse>> SignInRepository::passwordLogin(
    api::PasswordLoginRequest request) const {
  auto passwords = passwords_;
  const auto reply = co_await passwords->passwordLogin(std::move(request));
  if (!reply.data) co_return std::nullopt;
  co_return reply.data->data;
}

QCoro::Task<std::optional<api::AuthTokens>> SignInRepository::serviceLogin(
    api::ServiceLoginRequest request) const {
  auto auth = auth_;
  const auto reply = co_await auth->serviceLogin(std::move(request));
  if (!reply.data) co_return std::nullopt;
  co_return reply.data->data;
}

QCoro::Task<api::AuthTokens> SignInRepository::completeRegistration(
    api::CompleteRegistrationRequest request) const {
  auto auth = auth_;
  const auto reply = co_await auth->completeRegistration(std::move(request));
  if (!reply.data) throw EmptyReplyError(u"completeRegistration returned an empty body"_s);
  const api::CompleteRegistrationResponse& data = reply.data->data;
  api::AuthTokens tokens;
  tokens.accessToken = data.accessToken;
  tokens.refreshToken = data.refreshToken;
  tokens.accessExpiresIn = data.accessExpiresIn;
  tokens.refreshExpiresIn = data.refreshExpiresIn;
  co_return tokens;
}

QCoro::Task<std::optional<api::UsernameAvailabilityResponse>> SignInRepository::checkRegistrationUsername(
    QString username, QString registrationToken) const {
  auto publicAuth = publicAuth_;
  const auto reply = co_await publicAuth->checkRegistrationUsernameAvailability(std::move(username),
                                                                                std::move(registrationToken));
  if (!reply.data) co_return std::nullopt;
  co_return reply.data->data;
}

}  // namespace halvoren
