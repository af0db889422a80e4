#include "app/features/auth/application/password_reset_confirm_controller.h"

#include "app/core/errors/envelope_readers.h"
#include "app/features/auth/application/sign_in_completion.h"
#include "app/features/auth/application/sign_in_device.h"
#include "foundation/di/family_key.h"

using namespace Qt::StringLiterals;

namespace halvoren {

size_t qHash(const PasswordResetConfirmState& state, size_t seed) {
  return foundation::hashValue(std::tie(state.isSubmitting, state.error, state.serverMessage), seed);
}

PasswordResetConfirmController::PasswordResetConfirmController(foundation::Ref& ref,
                                                               const QString& resetToken)
    : StateNotifier(PasswordResetConfirmState{}),
      container_(&ref.container()),
      resetToken_(resetToken),
      repository_(ref.watch(passwordResetRepositoryProvider)) {}

void PasswordResetConfirmController::clearError() {
  if (!state().error) return;
  auto next = state();
  next.error.reset();
  next.serverMessage.reset();
  setState(next);
}

QCoro::Task<ResetConfirmOutcome> PasswordResetConfirmController::submit(QString code) {
  if (state().isSubmitting || code.size() < kMinimumCodeLength) co_return ResetConfirmOutcome::failed;
  auto alive = lifetimeToken();
  setState(PasswordResetConfirmState{true, std::nullopt, std::nullopt});
  auto* container = container_;
  auto repository = repository_;
  std::optional<foundation::HttpException> httpFailure;
  bool otherFailure = false;
  try {
    api::DeviceInfo device = co_await signInDeviceInfo(container);
    auto reply = co_await repository->confirm(code, device, resetToken_);
    // The sign-in is completed even when the screen has gone meanwhile: the server has already deleted the
    // password and issued the session, so dropping the tokens would strand the user.
    co_await completeSignIn(container, reply.tokens);
  } catch (const foundation::HttpException& e) {
    httpFailure = e;
  } catch (...) {
    otherFailure = true;
  }
  if (!alive) co_return httpFailure || otherFailure ? ResetConfirmOutcome::failed : ResetConfirmOutcome::done;
  if (httpFailure) co_return mapError(*httpFailure);
  if (otherFailure) {
    setState(PasswordResetConfirmState{false, ResetConfirmError::network, std::nullopt});
    co_return ResetConfirmOutcome::failed;
  }
  auto next = state();
  next.isSubmitting = false;
  setState(next);
  co_return ResetConfirmOutcome::done;
}

ResetConfirmOutcome PasswordResetConfirmController::mapError(const foundation::HttpException& error) {
  using foundation::HttpErrorKind;
  auto next = state();
  next.isSubmitting = false;
  const auto kind = error.kind();
  const auto& reply = error.response();
  const std::optional<int> status = reply ? reply->statusCode : std::nullopt;
  const QString code = extractErrorCode(reply).value_or(QString());
  ResetConfirmOutcome outcome = ResetConfirmOutcome::failed;
  if (kind == HttpErrorKind::connectionError || kind == HttpErrorKind::connectionTimeout ||
      kind == HttpErrorKind::sendTimeout || kind == HttpErrorKind::receiveTimeout) {
    next.error = ResetConfirmError::network;
  } else if (status == 404 || code == u"AUTH.RESET_NOT_FOUND"_s || code == u"RESET.CANCELLED"_s) {
    outcome = ResetConfirmOutcome::gone;
  } else if (status == 429 || code == u"AUTH.OTP_VERIFY_BLOCKED"_s ||
             code == u"AUTH.OTP_ATTEMPTS_EXCEEDED"_s) {
    next.error = ResetConfirmError::rateLimited;
  } else if (code == u"AUTH.INVALID_OTP"_s || code == u"AUTH.OTP_EXPIRED"_s) {
    next.error = ResetConfirmError::invalidCode;
  } else {
    next.error = ResetConfirmError::generic;
    next.serverMessage = extractErrorMessage(reply);
  }
  setState(next);
  return outcome;
}

const foundation::NotifierFamily<PasswordResetConfirmController, QString>
    passwordResetConfirmControllerProvider =
        foundation::NotifierFamily<PasswordResetConfirmController, QString>::autoDispose(
            QStringLiteral("passwordResetConfirmControllerProvider"));

}  // namespace halvoren
