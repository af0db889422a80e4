#include "app/core/api/auth_error_interceptor.h"

#include "app/core/api/repeat_request.h"
#include "app/core/api/sanitize_http_error.h"
#include "app/core/api/session_action.h"
#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/module_disabled_exception.h"
#include "app/core/errors/permission_denied_exception.h"
#include "app/core/errors/rate_limit_exception.h"
#include "app/core/errors/token_reuse_exception.h"
#include "app/core/errors/whole_seconds.h"
#include "foundation/async/clock.h"

#include <QtCore/QSet>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::ErrorAction;
using foundation::HttpException;

namespace {

bool bypassesRateLimit(const std::optional<QString>& code) {
  static const QSet<QString> codes{u"CONTACT_LEADER.RATE_LIMIT"_s, u"INTRO.RATE_LIMIT"_s,
                                   u"QR_PEER.RATE_LIMIT"_s, u"SCAN_JOIN.RATE_LIMIT"_s};
  return code && codes.contains(*code);
}

// An inner error that some other layer already explained (an exception of ours, a format failure) is left
// alone; none, a nested HttpException or a programming fault lets this step look at the reply.
bool innerErrorIsOtherException(const std::exception_ptr& inner) {
  if (!inner) return false;
  try {
    std::rethrow_exception(inner);
  } catch (const HttpException&) {
    return false;
  } catch (const std::logic_error&) {
    return false;
  } catch (const std::exception&) {
    return true;
  } catch (...) {
    return false;
  }
}

HttpException carrier(const HttpException& error, std::optional<foundation::HttpResponse> reply,
                      std::exception_ptr inner) {
  return HttpException(error.kind(), error.requestOptions(), std::move(reply), std::move(inner));
}

}  // namespace

AuthErrorInterceptor::AuthErrorInterceptor(std::weak_ptr<foundation::HttpClient> client, Action onTokenReuse,
                                           foundation::Clock& clock)
    : client_(std::move(client)),
      onTokenReuse_(std::move(onTokenReuse)),
      clock_(clock),
      random_(std::random_device{}()) {}

foundation::Duration AuthErrorInterceptor::backoffWithJitter() {
  std::uniform_int_distribution<int> jitter(0, 999);
  return std::chrono::milliseconds(1000 + jitter(random_));
}

std::optional<foundation::Duration> AuthErrorInterceptor::parseRetryAfter(
    const std::optional<foundation::HttpResponse>& reply) {
  if (!reply) return std::nullopt;
  const auto seconds = parseWholeSeconds(reply->headers.value(u"retry-after"_s));
  if (!seconds || *seconds <= 0) return std::nullopt;
  return std::chrono::seconds(std::min<qint64>(*seconds, 120));
}

bool AuthErrorInterceptor::repeatsAfterRateLimit(const foundation::RequestOptions& request) {
  // Methods whose repeat leaves the server as one call would. A POST or PATCH is refused at once even with
  // an Idempotency-Key: the key guards the user's own retry, not a wait of up to two minutes behind a
  // "Sending…" that ends in a second send.
  static const QSet<QString> repeatable{u"GET"_s, u"HEAD"_s, u"OPTIONS"_s, u"PUT"_s, u"DELETE"_s};
  return repeatable.contains(request.method.toUpper());
}

QCoro::Task<ErrorAction> AuthErrorInterceptor::onError(HttpException error) {
  if (innerErrorIsOtherException(error.error())) co_return ErrorAction::next(std::move(error));
  if (!error.response()) co_return ErrorAction::next(std::move(error));

  const foundation::HttpResponse reply = *error.response();
  const auto code = extractErrorCode(reply);
  const auto message = extractErrorMessage(reply);
  const int status = reply.statusCode.value_or(0);

  if (code == u"AUTH.TOKEN_REUSE"_s) {
    co_await runSessionAction(onTokenReuse_);
    sanitizeHttpError(error);
    co_return ErrorAction::reject(
        carrier(error, reply, std::make_exception_ptr(TokenReuseException(message))));
  }

  if (status == 429) {
    if (bypassesRateLimit(code)) co_return ErrorAction::next(std::move(error));
    co_return co_await handleRateLimit(std::move(error), message);
  }

  if (status == 403) {
    if (!ModuleDisabledException::moduleOf(code)) {
      auto inner =
          std::make_exception_ptr(PermissionDeniedException(code, message, sanitizeHttpError(error)));
      co_return ErrorAction::reject(carrier(error, reply, inner));
    }
    sanitizeHttpError(error);
    co_return ErrorAction::reject(
        carrier(error, reply, std::make_exception_ptr(ModuleDisabledException(*code, message))));
  }

  co_return ErrorAction::next(std::move(error));
}

QCoro::Task<ErrorAction> AuthErrorInterceptor::handleRateLimit(HttpException error,
                                                               std::optional<QString> message) {
  const std::optional<foundation::HttpResponse> reply = error.response();
  const auto& request = error.requestOptions();
  if (!repeatsAfterRateLimit(*request) || request->extra.isTrue(QString::fromLatin1(retriedMarker))) {
    auto inner = std::make_exception_ptr(
        RateLimitException(parseRetryAfter(reply), message, sanitizeHttpError(error)));
    co_return ErrorAction::reject(carrier(error, reply, inner));
  }

  const foundation::Duration wait = parseRetryAfter(reply).value_or(backoffWithJitter());
  co_await clock_.delay(wait);

  auto client = client_.lock();
  if (!client) co_return ErrorAction::next(std::move(error));

  std::optional<HttpException> retryError;
  try {
    foundation::HttpResponse repeated =
        co_await repeatRequest(client, request, QString::fromLatin1(retriedMarker));
    co_return ErrorAction::resolve(std::move(repeated));
  } catch (const HttpException& e) {
    retryError = e;
  }
  const auto& retryReply = retryError->response();
  const std::optional<QString> retryMessage = retryReply ? extractErrorMessage(*retryReply) : message;
  auto inner = std::make_exception_ptr(
      RateLimitException(parseRetryAfter(retryReply), retryMessage, sanitizeHttpError(*retryError)));
  co_return ErrorAction::reject(HttpException(retryError->kind(), request, retryReply, inner));
}

}  // namespace halvoren
