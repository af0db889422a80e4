#include "app/features/settings/application/password_mutation_controller.h"

#include "app/core/errors/envelope_readers.h"
#include "app/features/settings/data/password_repository.h"
#include "foundation/http/http_exception.h"

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::HttpErrorKind;

namespace {

bool isRefusedSecret(const std::optional<QString>& code) {
  return code == u"AUTH.CURRENT_PASSWORD_INVALID"_s || code == u"AUTH.INVALID_OTP"_s ||
         code == u"AUTH.OTP_EXPIRED"_s;
}

bool isRateLimit(const std::optional<QString>& code) {
  return code == u"AUTH.PASSWORD_RATE_LIMIT"_s || code == u"AUTH.OTP_ATTEMPTS_EXCEEDED"_s ||
         code == u"AUTH.OTP_VERIFY_BLOCKED"_s;
}

}  // namespace

PasswordMutationController::PasswordMutationController(foundation::Ref& ref)
    : StateNotifier(PasswordMutationState{}), container_(&ref.container()) {}

QCoro::Task<bool> PasswordMutationController::setPassword(std::optional<QString> currentPassword,
                                                          QString newPassword,
                                                          std::optional<QString> otpCode) {
  if (!begin()) co_return false;
  auto alive = lifetimeToken();
  api::SetPasswordRequest request;
  request.newPassword = std::move(newPassword);
  request.currentPassword = std::move(currentPassword);
  request.otpCode = std::move(otpCode);
  std::exception_ptr failure;
  try {
    auto passwords = repository();
    co_await passwords->setPassword(std::move(request));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return false;
  co_return finish(failure);
}

QCoro::Task<bool> PasswordMutationController::deletePassword(QString currentPassword) {
  if (!begin()) co_return false;
  auto alive = lifetimeToken();
  api::DeletePasswordRequest request;
  request.currentPassword = std::move(currentPassword);
  std::exception_ptr failure;
  try {
    auto passwords = repository();
    co_await passwords->deletePassword(std::move(request));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return false;
  co_return finish(failure);
}

QCoro::Task<> PasswordMutationController::requestChangeCode() {
  auto passwords = repository();
  co_await passwords->requestChangeCode();
}

void PasswordMutationController::clearError() {
  if (!state().error) return;
  PasswordMutationState next = state();
  next.error.reset();
  next.serverMessage.reset();
  setState(std::move(next));
}

std::shared_ptr<PasswordRepository> PasswordMutationController::repository() const {
  return container_->read(passwordRepositoryProvider);
}

bool PasswordMutationController::begin() {
  if (state().isSubmitting) return false;
  setState(PasswordMutationState{.isSubmitting = true});
  return true;
}

bool PasswordMutationController::finish(std::exception_ptr failure) {
  if (!failure) {
    PasswordMutationState next = state();
    next.isSubmitting = false;
    setState(std::move(next));
    return true;
  }
  try {
    std::rethrow_exception(failure);
  } catch (const foundation::HttpException& e) {
    mapError(e);
  } catch (...) {
    PasswordMutationState next = state();
    next.isSubmitting = false;
    next.error = PasswordMutationError::network;
    setState(std::move(next));
  }
  return false;
}

void PasswordMutationController::mapError(const foundation::HttpException& error) {
  PasswordMutationState next = state();
  next.isSubmitting = false;
  switch (error.kind()) {
    case HttpErrorKind::connectionError:
    case HttpErrorKind::connectionTimeout:
    case HttpErrorKind::receiveTimeout:
    case HttpErrorKind::sendTimeout:
      next.error = PasswordMutationError::network;
      setState(std::move(next));
      return;
    default:
      break;
  }
  const std::optional<foundation::HttpResponse>& reply = error.response();
  const std::optional<QString> code = extractErrorCode(reply);
  const std::optional<int> status = reply ? reply->statusCode : std::nullopt;
  // The code decides before the status: a refused code that also hit the rate limit is still refused.
  if (isRefusedSecret(code)) {
    next.error = PasswordMutationError::currentPasswordInvalid;
  } else if (status == 429 || isRateLimit(code)) {
    next.error = PasswordMutationError::rateLimited;
  } else {
    next.error = PasswordMutationError::generic;
    next.serverMessage = extractErrorMessage(reply);
  }
  setState(std::move(next));
}

const foundation::NotifierProvider<PasswordMutationController> passwordMutationControllerProvider =
    foundation::NotifierProvider<PasswordMutationController>::autoDispose(
        QStringLiteral("passwordMutationControllerProvider"));

}  // namespace halvoren
