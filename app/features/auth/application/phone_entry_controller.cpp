#include "app/features/auth/application/phone_entry_controller.h"

#include "app/core/errors/classify_error.h"
#include "app/features/auth/application/mask_phone_e164.h"
#include "app/features/auth/application/sign_in_device.h"
#include "app/features/auth/application/sign_in_providers.h"
#include "foundation/async/debug_print.h"

#include <typeinfo>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString kindName(const UiError& error) {
  static const char* const names[] = {"NetworkUiError",        "CancelledUiError",  "MaintenanceUiError",
                                      "UpdateRequiredUiError", "PermissionUiError", "FieldUiError",
                                      "InlineUiError",         "UnexpectedUiError"};
  return QString::fromLatin1(names[error.index()]);
}

QString describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromLatin1(typeid(e).name()) + u": "_s + QString::fromUtf8(e.what());
  } catch (...) {
  }
  return u"unknown failure"_s;
}

}  // namespace

PhoneEntryController::PhoneEntryController(foundation::Ref& ref)
    : StateNotifier(PhoneEntryState{}), container_(&ref.container()) {}

QCoro::Task<> PhoneEntryController::submit(QString phoneText, PhoneEntryTexts texts,
                                           SuccessCallback onSuccess) {
  if (!state().canSubmit(phoneText)) co_return;
  auto alive = lifetimeToken();
  {
    PhoneEntryState next = state();
    next.isSubmitting = true;
    next.networkError = false;
    next.inlineError.reset();
    next.networkErrorMessage.reset();
    next.unexpectedError.reset();
    setState(std::move(next));
  }
  const QString e164 = normalizeToE164(phoneText, state().country);
  foundation::ProviderContainer* container = container_;
  std::exception_ptr failure;
  std::optional<QString> method;
  try {
    auto repository = container->read(signInRepositoryProvider);
    foundation::debugPrint(u"[SMS] → POST /auth/otp/send phone="_s + maskPhoneForLog(e164));
    const std::optional<QString> deviceId = co_await signInDeviceId(container);
    api::SendOtpRequest request;
    request.phone = e164;
    request.forceSms = false;
    request.supportsCloudPassword = true;
    request.deviceId = deviceId;
    const std::optional<api::SendOtpResponse> sent = co_await repository->sendOtp(std::move(request));
    if (sent) method = sent->method;
    foundation::debugPrint(u"[SMS] ✓ OK method="_s + method.value_or(u"null"_s));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  if (failure) {
    foundation::debugPrint(u"[SMS] ✗ "_s + describe(failure));
    applyError(failure, texts);
    co_return;
  }
  PhoneEntryState next = state();
  next.isSubmitting = false;
  setState(std::move(next));
  if (onSuccess) onSuccess(e164, method);
}

void PhoneEntryController::applyError(const std::exception_ptr& error, const PhoneEntryTexts& texts) {
  const UiError kind = classifyError(error);
  foundation::debugPrint(u"[SMS] _applyError "_s + kindName(kind));
  PhoneEntryState next = state();
  next.isSubmitting = false;
  if (std::holds_alternative<NetworkUiError>(kind)) {
    next.networkError = true;
    next.networkErrorMessage = texts.network;
  } else if (std::holds_alternative<FieldUiError>(kind)) {
    next.inlineError = texts.invalidNumber;
  } else if (const auto* inline_ = std::get_if<InlineUiError>(&kind)) {
    if (inline_->code == u"AUTH.OTP_PHONE_UNREACHABLE"_s) {
      next.inlineError = texts.unreachable;
    } else if (inline_->retryAfter) {
      next.networkError = true;
      next.networkErrorMessage = texts.rateLimit;
    } else if (inline_->code == u"AUTH.INVALID_PHONE"_s) {
      next.inlineError = texts.invalidNumber;
    } else {
      next.inlineError = inline_->message;
    }
  } else if (const auto* permission = std::get_if<PermissionUiError>(&kind)) {
    next.inlineError = permission->message;
  } else if (const auto* unexpected = std::get_if<UnexpectedUiError>(&kind)) {
    if (unexpected->code == u"AUTH.OTP_SEND_FAILED"_s) {
      next.networkError = true;
      next.networkErrorMessage = texts.sendFailure;
    } else {
      next.unexpectedError = *unexpected;
    }
  }
  setState(std::move(next));
}

void PhoneEntryController::toggleConsent(int index, bool value) {
  if (index < 0 || index >= state().consents.size()) return;
  PhoneEntryState next = state();
  next.consents[index] = value;
  setState(std::move(next));
}

void PhoneEntryController::setCountry(const Country& country) {
  if (country.isoCode == state().country.isoCode) return;
  PhoneEntryState next = state();
  next.country = country;
  next.inlineError.reset();
  setState(std::move(next));
}

void PhoneEntryController::clearInlineError() {
  if (!state().inlineError) return;
  PhoneEntryState next = state();
  next.inlineError.reset();
  setState(std::move(next));
}

void PhoneEntryController::consumeUnexpectedError() {
  if (!state().unexpectedError) return;
  PhoneEntryState next = state();
  next.unexpectedError.reset();
  setState(std::move(next));
}

const foundation::NotifierProvider<PhoneEntryController> phoneEntryControllerProvider =
    foundation::NotifierProvider<PhoneEntryController>::autoDispose(
        QStringLiteral("phoneEntryControllerProvider"));

}  // namespace halvoren
