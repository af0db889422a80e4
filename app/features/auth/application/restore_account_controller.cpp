#include "app/features/auth/application/restore_account_controller.h"

#include "app/core/errors/classify_error.h"
#include "app/core/session/account_exceptions.h"
#include "app/core/session/auth_repository.h"
#include "app/features/auth/application/sign_in_completion.h"
#include "app/features/auth/application/sign_in_device.h"
#include "app/features/auth/application/sign_in_providers.h"
#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <typeinfo>

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

const QString kRestoreTag = u"[RESTORE]"_s;

QString typeName(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromLatin1(typeid(e).name());
  } catch (...) {
  }
  return u"unknown"_s;
}

void printFailure(const QString& step, const std::exception_ptr& error) {
  foundation::debugPrint(kRestoreTag + u" ✗ "_s + step + u" "_s + typeName(error) + u": "_s +
                         foundation::describeException(error));
}

}  // namespace

size_t qHash(const RestoreAccountState& s, size_t seed) {
  return foundation::hashValue(
      std::make_tuple(s.phone, s.codeSent, s.isSending, s.isSubmitting, s.resendSecondsLeft, s.inlineError,
                      s.notInGrace, s.passwordRequired),
      seed);
}

RestoreAccountController::RestoreAccountController(foundation::Ref& ref, const QString& phone)
    : StateNotifier(RestoreAccountState{phone}),
      container_(&ref.container()),
      clock_(ref.watch(foundation::clockProvider)) {}

void RestoreAccountController::onDispose() { resendTimer_.cancel(); }

void RestoreAccountController::patch(const std::function<void(RestoreAccountState&)>& change) {
  auto next = state();
  change(next);
  setState(std::move(next));
}

void RestoreAccountController::sendCode(RestoreSendMessages messages) {
  foundation::spawn(sendCodeNow(std::move(messages)), kRestoreTag);
}

QCoro::Task<> RestoreAccountController::sendCodeNow(RestoreSendMessages messages) {
  if (state().isSending || state().resendSecondsLeft > 0) co_return;
  auto alive = lifetimeToken();
  patch([](RestoreAccountState& s) {
    s.isSending = true;
    s.inlineError.reset();
  });
  auto* container = container_;
  api::SendOtpRequest request;
  request.phone = state().phone;
  request.forceSms = false;
  request.supportsCloudPassword = false;
  std::exception_ptr failure;
  try {
    auto repository = container->read(signInRepositoryProvider);
    co_await repository->sendOtp(std::move(request));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  if (!failure) {
    patch([](RestoreAccountState& s) {
      s.isSending = false;
      s.codeSent = true;
      s.resendSecondsLeft = kResendSeconds;
    });
    startResendTimer();
    co_return;
  }
  printFailure(u"send"_s, failure);
  const UiError error = classifyError(failure);
  if (const auto* refusal = std::get_if<InlineUiError>(&error)) {
    const int seconds =
        refusal->retryAfter
            ? static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(*refusal->retryAfter).count())
            : 0;
    patch([&](RestoreAccountState& s) {
      s.isSending = false;
      s.inlineError = messages.wait;
      s.resendSecondsLeft = std::max(0, seconds);
    });
    if (seconds > 0) startResendTimer();
  } else if (std::holds_alternative<NetworkUiError>(error)) {
    patch([&](RestoreAccountState& s) {
      s.isSending = false;
      s.inlineError = messages.network;
    });
  } else {
    patch([&](RestoreAccountState& s) {
      s.isSending = false;
      s.inlineError = messages.failure;
    });
  }
}

void RestoreAccountController::startResendTimer() {
  resendTimer_.cancel();
  resendTimer_ = clock_->periodic(std::chrono::seconds(1), [this] { tick(); });
}

void RestoreAccountController::tick() {
  const int next = state().resendSecondsLeft - 1;
  if (next > 0) {
    patch([next](RestoreAccountState& s) { s.resendSecondsLeft = next; });
    return;
  }
  resendTimer_.cancel();
  patch([](RestoreAccountState& s) { s.resendSecondsLeft = 0; });
}

QCoro::Task<bool> RestoreAccountController::submit(QString code, std::optional<QString> password,
                                                   RestoreSubmitMessages messages) {
  if (state().isSubmitting) co_return false;
  auto alive = lifetimeToken();
  const bool passwordWasRequired = state().passwordRequired;
  patch([](RestoreAccountState& s) {
    s.isSubmitting = true;
    s.inlineError.reset();
  });
  auto* container = container_;
  std::exception_ptr failure;
  try {
    api::RestoreAccountRequest request;
    request.deviceInfo = co_await signInDeviceInfo(container);
    request.phone = state().phone;
    request.code = code;
    if (password && !password->isEmpty()) request.password = *password;
    auto repository = container->read(authRepositoryProvider);
    const api::AuthTokens tokens = co_await repository->restoreAccount(std::move(request));
    // Completed even if the screen went away meanwhile: the server has restored the account already.
    co_await completeSignIn(container, tokens);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return !failure;
  if (!failure) {
    patch([](RestoreAccountState& s) { s.isSubmitting = false; });
    co_return true;
  }
  try {
    std::rethrow_exception(failure);
  } catch (const NotInGracePeriodException&) {
    patch([](RestoreAccountState& s) {
      s.isSubmitting = false;
      s.notInGrace = true;
    });
    co_return false;
  } catch (const PasswordRequiredException&) {
    patch([&](RestoreAccountState& s) {
      s.isSubmitting = false;
      s.passwordRequired = true;
      s.inlineError = passwordWasRequired ? std::optional<QString>(messages.wrongPassword) : std::nullopt;
    });
    co_return false;
  } catch (...) {
  }
  printFailure(u"submit"_s, failure);
  const UiError error = classifyError(failure);
  QString message = messages.failed;
  if (const auto* refusal = std::get_if<InlineUiError>(&error)) {
    if (refusal->code == u"AUTH.INVALID_OTP"_s) {
      message = messages.invalidCode;
    } else if (refusal->code == u"AUTH.OTP_EXPIRED"_s) {
      message = messages.codeExpired;
    } else if (refusal->code == u"AUTH.OTP_ATTEMPTS_EXCEEDED"_s) {
      message = messages.attemptsExceeded;
    } else if (refusal->code == u"AUTH.OTP_VERIFY_BLOCKED"_s || refusal->code == u"AUTH.OTP_RATE_LIMIT"_s) {
      message = messages.waitMinute;
    } else {
      message = refusal->message;
    }
  } else if (std::holds_alternative<NetworkUiError>(error)) {
    message = messages.network;
  }
  patch([&](RestoreAccountState& s) {
    s.isSubmitting = false;
    s.inlineError = message;
  });
  co_return false;
}

const foundation::NotifierFamily<RestoreAccountController, QString> restoreAccountControllerProvider =
    foundation::NotifierFamily<RestoreAccountController, QString>::autoDispose(
        QStringLiteral("restoreAccountControllerProvider"));

}  // namespace halvoren
