#include "app/features/auth/application/password_login_controller.h"

#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/whole_seconds.h"
#include "app/features/auth/application/sign_in_completion.h"
#include "app/features/auth/application/sign_in_device.h"
#include "app/features/auth/application/sign_in_providers.h"
#include "foundation/async/duration_from_seconds.h"
#include "foundation/http/http_exception.h"

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::HttpErrorKind;

namespace {

constexpr int kDefaultBlockedMinutes = 5;

}  // namespace

int passwordLoginRetryAfterMinutes(const std::optional<foundation::HttpResponse>& reply) {
  const auto seconds = reply ? parseWholeSeconds(reply->headers.value(u"retry-after"_s)) : std::nullopt;
  if (!seconds || *seconds <= 0) return kDefaultBlockedMinutes;
  // Limited first: the header's largest number would overflow the rounding up and an int.
  const auto wait = foundation::durationFromSeconds(double(*seconds));
  return static_cast<int>(std::chrono::ceil<std::chrono::minutes>(wait).count());
}

PasswordLoginController::PasswordLoginController(foundation::Ref& ref, const QString& phoneE164)
    : StateNotifier(PasswordLoginState::initial(phoneE164)), container_(&ref.container()) {}

QCoro::Task<PasswordLoginOutcome> PasswordLoginController::submit(QString password) {
  co_return co_await login(std::move(password), std::nullopt);
}

QCoro::Task<PasswordLoginOutcome> PasswordLoginController::login(QString password,
                                                                 std::optional<QString> passwordToken) {
  if (state().isSubmitting || password.isEmpty()) co_return PasswordLoginOutcome::failed;
  auto alive = lifetimeToken();
  {
    PasswordLoginState next = state();
    next.isSubmitting = true;
    next.error.reset();
    next.serverMessage.reset();
    next.blockedMinutes.reset();
    setState(std::move(next));
  }
  foundation::ProviderContainer* container = container_;
  std::optional<foundation::HttpException> httpFailure;
  bool otherFailure = false;
  std::optional<api::PasswordLoginResponse> answer;
  bool signedIn = false;
  try {
    auto repository = container->read(signInRepositoryProvider);
    api::PasswordLoginRequest request;
    request.phone = state().phoneE164;
    request.password = password;
    request.passwordToken = passwordToken;
    request.deviceInfo = co_await signInDeviceInfo(container);
    answer = co_await repository->passwordLogin(std::move(request));
    if (answer && !answer->codeRequired && answer->tokens) {
      const api::AuthTokens tokens = *answer->tokens;
      co_await completeSignIn(container, tokens);
      signedIn = true;
    }
  } catch (const foundation::HttpException& e) {
    httpFailure = e;
  } catch (...) {
    otherFailure = true;
  }
  if (!alive) co_return PasswordLoginOutcome::failed;
  if (httpFailure) {
    mapError(*httpFailure);
    co_return PasswordLoginOutcome::failed;
  }
  if (otherFailure) {
    fail(PasswordLoginError::network);
    co_return PasswordLoginOutcome::failed;
  }
  if (answer && answer->codeRequired) {
    PasswordLoginState next = state();
    next.isSubmitting = false;
    next.codePushDelivery = answer->codeDelivery == u"PUSH"_s;
    setState(std::move(next));
    co_return PasswordLoginOutcome::codeRequired;
  }
  if (!signedIn) {
    fail(PasswordLoginError::generic);
    co_return PasswordLoginOutcome::failed;
  }
  PasswordLoginState next = state();
  next.isSubmitting = false;
  setState(std::move(next));
  co_return PasswordLoginOutcome::loggedIn;
}

void PasswordLoginController::fail(PasswordLoginError error) {
  PasswordLoginState next = state();
  next.isSubmitting = false;
  next.error = error;
  setState(std::move(next));
}

void PasswordLoginController::mapError(const foundation::HttpException& error) {
  const std::optional<foundation::HttpResponse>& reply = error.response();
  const std::optional<QString> code = extractErrorCode(reply);
  PasswordLoginState next = state();
  next.isSubmitting = false;
  switch (error.kind()) {
    case HttpErrorKind::connectionError:
    case HttpErrorKind::connectionTimeout:
    case HttpErrorKind::sendTimeout:
    case HttpErrorKind::receiveTimeout:
      next.error = PasswordLoginError::network;
      setState(std::move(next));
      return;
    default:
      break;
  }
  const int status = reply ? reply->statusCode.value_or(0) : 0;
  if (code == u"AUTH.INVALID_PASSWORD_TOKEN"_s) {
    next.error = PasswordLoginError::tokenExpired;
  } else if (status == 429 || code == u"AUTH.PASSWORD_LOGIN_BLOCKED"_s) {
    next.error = PasswordLoginError::blocked;
    next.blockedMinutes = passwordLoginRetryAfterMinutes(reply);
  } else if (code == u"AUTH.PASSWORD_LOGIN_FAILED"_s) {
    next.error = PasswordLoginError::invalid;
  } else {
    next.error = PasswordLoginError::generic;
    next.serverMessage = extractErrorMessage(reply);
  }
  setState(std::move(next));
}

void PasswordLoginController::clearError() {
  if (!state().error) return;
  PasswordLoginState next = state();
  next.error.reset();
  next.serverMessage.reset();
  setState(std::move(next));
}

const foundation::NotifierFamily<PasswordLoginController, QString> passwordLoginControllerProvider =
    foundation::NotifierFamily<PasswordLoginController, QString>::autoDispose(
        QStringLiteral("passwordLoginControllerProvider"));

}  // namespace halvoren
