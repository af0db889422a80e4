#include "app/features/auth/application/service_login_controller.h"

#include "app/core/errors/envelope_readers.h"
#include "app/features/auth/application/sign_in_completion.h"
#include "app/features/auth/application/sign_in_device.h"
#include "app/features/auth/application/sign_in_providers.h"
#include "foundation/http/http_exception.h"

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::HttpErrorKind;

ServiceLoginController::ServiceLoginController(foundation::Ref& ref, const QString& phoneE164)
    : StateNotifier(ServiceLoginState::initial(phoneE164)), container_(&ref.container()) {}

QCoro::Task<> ServiceLoginController::submit(QString password, ServiceLoginTexts texts,
                                             std::function<void()> onSuccess) {
  if (state().isSubmitting || password.isEmpty()) co_return;
  auto alive = lifetimeToken();
  {
    ServiceLoginState next = state();
    next.isSubmitting = true;
    next.networkError = false;
    next.inlineError.reset();
    next.networkErrorMessage.reset();
    setState(std::move(next));
  }
  foundation::ProviderContainer* container = container_;
  std::optional<foundation::HttpException> httpFailure;
  bool otherFailure = false;
  bool noTokens = false;
  try {
    auto repository = container->read(signInRepositoryProvider);
    api::ServiceLoginRequest request;
    request.phone = state().phoneE164;
    request.password = password;
    request.deviceInfo = co_await signInDeviceInfo(container);
    const std::optional<api::AuthTokens> tokens = co_await repository->serviceLogin(std::move(request));
    if (tokens) {
      co_await completeSignIn(container, *tokens);
    } else {
      noTokens = true;
    }
  } catch (const foundation::HttpException& e) {
    httpFailure = e;
  } catch (...) {
    otherFailure = true;
  }
  if (!alive) co_return;
  ServiceLoginState next = state();
  next.isSubmitting = false;
  if (httpFailure) {
    mapError(*httpFailure, texts);
    co_return;
  }
  if (otherFailure) {
    next.networkError = true;
    next.networkErrorMessage = texts.network;
    setState(std::move(next));
    co_return;
  }
  if (noTokens) {
    next.inlineError = texts.wrongPassword;
    setState(std::move(next));
    co_return;
  }
  setState(std::move(next));
  if (onSuccess) onSuccess();
}

void ServiceLoginController::mapError(const foundation::HttpException& error,
                                      const ServiceLoginTexts& texts) {
  const std::optional<foundation::HttpResponse>& reply = error.response();
  const std::optional<QString> code = extractErrorCode(reply);
  ServiceLoginState next = state();
  next.isSubmitting = false;
  const HttpErrorKind kind = error.kind();
  const int status = reply ? reply->statusCode.value_or(0) : 0;
  if (kind == HttpErrorKind::connectionError || kind == HttpErrorKind::connectionTimeout ||
      kind == HttpErrorKind::sendTimeout || kind == HttpErrorKind::receiveTimeout) {
    next.networkError = true;
    next.networkErrorMessage = texts.network;
  } else if (status == 429 || code == u"AUTH.SERVICE_LOGIN_BLOCKED"_s) {
    next.inlineError = texts.tooManyAttempts;
  } else if (code == u"AUTH.SERVICE_LOGIN_FAILED"_s) {
    next.inlineError = texts.wrongPassword;
  } else {
    next.inlineError = extractErrorMessage(reply).value_or(texts.wrongPassword);
  }
  setState(std::move(next));
}

void ServiceLoginController::clearInlineError() {
  if (!state().inlineError) return;
  ServiceLoginState next = state();
  next.inlineError.reset();
  setState(std::move(next));
}

const foundation::NotifierFamily<ServiceLoginController, QString> serviceLoginControllerProvider =
    foundation::NotifierFamily<ServiceLoginController, QString>::autoDispose(
        QStringLiteral("serviceLoginControllerProvider"));

}  // namespace halvoren
