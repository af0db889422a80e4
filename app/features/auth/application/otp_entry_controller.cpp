#include "app/features/auth/application/otp_entry_controller.h"

#include "app/core/errors/classify_error.h"
#include "app/features/auth/application/sign_in_completion.h"
#include "app/features/auth/application/sign_in_device.h"
#include "app/features/auth/application/sign_in_providers.h"
#include "foundation/async/clock.h"
#include "foundation/di/clock_provider.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// The verify answer reduced to what the step does next.
struct VerifyOutcome {
  enum class Kind { passwordStep, registration, signedIn, noSession };
  VerifyOutcome(Kind kind = Kind::noSession, std::optional<QString> token = std::nullopt,
                std::optional<QString> requestId = std::nullopt)
      : kind(kind), token(std::move(token)), requestId(std::move(requestId)) {}
  Kind kind;
  std::optional<QString> token;
  std::optional<QString> requestId;
};

}  // namespace

OtpEntryController::OtpEntryController(foundation::Ref& ref, const OtpEntryKey& key)
    : StateNotifier(OtpEntryState::initial(key.phone, key.pushDelivery)),
      container_(&ref.container()),
      clock_(ref.read(foundation::clockProvider)) {
  startCountdown();
}

void OtpEntryController::onDispose() { countdown_.cancel(); }

void OtpEntryController::startCountdown() {
  countdown_ = clock_->periodic(std::chrono::seconds(1), [this] { tick(); });
}

void OtpEntryController::tick() {
  OtpEntryState next = state();
  next.resendSecondsLeft = state().resendSecondsLeft - 1;
  if (next.resendSecondsLeft <= 0) {
    next.resendSecondsLeft = 0;
    countdown_ = foundation::Timer();
  }
  setState(std::move(next));
}

QCoro::Task<> OtpEntryController::submit(QString code, OtpSubmitTexts texts, ResultCallback onResult) {
  if (state().isSubmitting || code.size() != 6) co_return;
  auto alive = lifetimeToken();
  {
    OtpEntryState next = state();
    next.isSubmitting = true;
    next.networkError = false;
    next.inlineError.reset();
    next.networkErrorMessage.reset();
    next.unexpectedError.reset();
    setState(std::move(next));
  }
  foundation::ProviderContainer* container = container_;
  const QString phone = state().phoneE164;
  std::exception_ptr failure;
  VerifyOutcome outcome;
  try {
    auto repository = container->read(signInRepositoryProvider);
    api::VerifyOtpRequest request;
    request.phone = phone;
    request.code = code;
    request.deviceInfo = co_await signInDeviceInfo(container);
    const std::optional<api::VerifyOtpApiResponse> reply = co_await repository->verifyOtp(std::move(request));
    const api::VerifyOtpResponse* answer = reply ? &reply->data : nullptr;
    if (answer && answer->passwordToken) {
      outcome = VerifyOutcome(VerifyOutcome::Kind::passwordStep, answer->passwordToken);
    } else if (answer && answer->registrationToken) {
      outcome = VerifyOutcome(VerifyOutcome::Kind::registration, answer->registrationToken);
    } else if (answer && answer->tokens) {
      const api::AuthTokens tokens = *answer->tokens;
      co_await completeSignIn(container, tokens);  // saved even when the screen has gone: the session exists
      outcome = VerifyOutcome(VerifyOutcome::Kind::signedIn);
    } else {
      outcome = VerifyOutcome(VerifyOutcome::Kind::noSession, std::nullopt,
                              reply ? std::optional<QString>(reply->meta.requestId) : std::nullopt);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  if (failure) {
    applyVerifyError(failure, texts);
    co_return;
  }
  OtpEntryState next = state();
  next.isSubmitting = false;
  switch (outcome.kind) {
    case VerifyOutcome::Kind::passwordStep:
      next.registrationToken.reset();
      setState(std::move(next));
      if (onResult) onResult(phone, std::nullopt, outcome.token);
      break;
    case VerifyOutcome::Kind::registration:
      next.registrationToken = outcome.token;
      setState(std::move(next));
      if (onResult) onResult(phone, outcome.token, std::nullopt);
      break;
    case VerifyOutcome::Kind::signedIn:
      next.registrationToken.reset();
      setState(std::move(next));
      if (onResult) onResult(phone, std::nullopt, std::nullopt);
      break;
    case VerifyOutcome::Kind::noSession:
      // Accepted, yet nothing to sign in with: landing "home" would only bounce the user back signed out.
      next.registrationToken.reset();
      next.unexpectedError = UnexpectedUiError(std::nullopt, outcome.requestId,
                                               u"The code was accepted but the reply carried no session"_s);
      setState(std::move(next));
      break;
  }
}

void OtpEntryController::applyVerifyError(const std::exception_ptr& error, const OtpSubmitTexts& texts) {
  const UiError kind = classifyError(error);
  OtpEntryState next = state();
  next.isSubmitting = false;
  bool stopCountdown = false;
  if (std::holds_alternative<NetworkUiError>(kind)) {
    next.networkError = true;
    next.networkErrorMessage = texts.network;
  } else if (std::holds_alternative<FieldUiError>(kind)) {
    next.inlineError = texts.wrongCode;
  } else if (const auto* inline_ = std::get_if<InlineUiError>(&kind)) {
    if (inline_->retryAfter) {
      next.inlineError =
          inline_->code == u"AUTH.OTP_VERIFY_BLOCKED"_s ? texts.verificationBlocked : texts.rateLimit;
    } else if (inline_->code == u"AUTH.OTP_EXPIRED"_s) {
      next.inlineError = texts.codeExpired;
      next.resendSecondsLeft = 0;
      stopCountdown = true;
    } else if (inline_->code == u"AUTH.OTP_ATTEMPTS_EXCEEDED"_s) {
      next.inlineError = texts.attemptsExceeded;
      next.resendSecondsLeft = 0;
      stopCountdown = true;
    } else if (inline_->code == u"AUTH.INVALID_OTP"_s) {
      next.inlineError = texts.wrongCode;
    } else {
      next.inlineError = inline_->message;
    }
  } else if (const auto* permission = std::get_if<PermissionUiError>(&kind)) {
    next.inlineError = permission->message;
  } else if (const auto* unexpected = std::get_if<UnexpectedUiError>(&kind)) {
    if (unexpected->code == u"AUTH.OTP_SEND_FAILED"_s) {
      next.networkError = true;
      next.networkErrorMessage = texts.network;
    } else {
      next.unexpectedError = *unexpected;
    }
  }
  setState(std::move(next));
  if (stopCountdown) countdown_ = foundation::Timer();
}

QCoro::Task<> OtpEntryController::resend(bool pushDelivery, OtpResendTexts texts) {
  if (state().resendSecondsLeft > 0) co_return;
  auto alive = lifetimeToken();
  {
    OtpEntryState next = state();
    next.networkError = false;
    next.inlineError.reset();
    next.networkErrorMessage.reset();
    next.unexpectedError.reset();
    setState(std::move(next));
  }
  foundation::ProviderContainer* container = container_;
  const QString phone = state().phoneE164;
  std::exception_ptr failure;
  bool nextPush = false;
  try {
    auto repository = container->read(signInRepositoryProvider);
    api::SendOtpRequest request;
    request.phone = phone;
    if (pushDelivery) request.forceSms = true;
    request.supportsCloudPassword = true;
    request.deviceId = co_await signInDeviceId(container);
    const std::optional<api::SendOtpResponse> answer = co_await repository->sendOtp(std::move(request));
    if (answer) nextPush = answer->delivery ? *answer->delivery == u"PUSH"_s : answer->method == u"PUSH"_s;
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  if (failure) {
    applyResendError(failure, texts);
    co_return;
  }
  OtpEntryState next = state();
  next.resendSecondsLeft = OtpEntryState::kResendSeconds;
  next.pushDelivery = nextPush;
  setState(std::move(next));
  startCountdown();
}

void OtpEntryController::applyResendError(const std::exception_ptr& error, const OtpResendTexts& texts) {
  const UiError kind = classifyError(error);
  OtpEntryState next = state();
  if (std::holds_alternative<NetworkUiError>(kind)) {
    next.networkError = true;
    next.networkErrorMessage = texts.network;
  } else if (const auto* field = std::get_if<FieldUiError>(&kind)) {
    next.inlineError = field->message;
  } else if (const auto* inline_ = std::get_if<InlineUiError>(&kind)) {
    if (inline_->retryAfter) {
      next.inlineError = texts.wait;
    } else if (inline_->code == u"AUTH.OTP_PHONE_UNREACHABLE"_s) {
      next.networkError = true;
      next.networkErrorMessage = texts.sendFailure;
    } else {
      next.inlineError = inline_->message;
    }
  } else if (const auto* permission = std::get_if<PermissionUiError>(&kind)) {
    next.inlineError = permission->message;
  } else if (const auto* unexpected = std::get_if<UnexpectedUiError>(&kind)) {
    if (unexpected->code == u"AUTH.OTP_SEND_FAILED"_s ||
        unexpected->code == u"AUTH.OTP_PHONE_UNREACHABLE"_s) {
      next.networkError = true;
      next.networkErrorMessage = texts.sendFailure;
    } else {
      next.unexpectedError = *unexpected;
    }
  }
  setState(std::move(next));
}

void OtpEntryController::clearInlineError() {
  if (!state().inlineError) return;
  OtpEntryState next = state();
  next.inlineError.reset();
  setState(std::move(next));
}

void OtpEntryController::consumeUnexpectedError() {
  if (!state().unexpectedError) return;
  OtpEntryState next = state();
  next.unexpectedError.reset();
  setState(std::move(next));
}

const foundation::NotifierFamily<OtpEntryController, OtpEntryKey> otpEntryControllerProvider =
    foundation::NotifierFamily<OtpEntryController, OtpEntryKey>::autoDispose(
        QStringLiteral("otpEntryControllerProvider"));

}  // namespace halvoren
