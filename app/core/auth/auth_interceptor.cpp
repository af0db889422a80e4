#include "app/core/auth/auth_interceptor.h"

#include "app/core/api/auth_error_interceptor.h"
#include "app/core/api/repeat_request.h"
#include "app/core/api/sanitize_http_error.h"
#include "app/core/api/session_action.h"
#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/rate_limit_exception.h"
#include "foundation/async/clock.h"
#include "foundation/async/duration_from_seconds.h"
#include "foundation/json/json.h"
#include "foundation/json/json_limits.h"

#include <chrono>

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::ErrorAction;
using foundation::HttpErrorKind;
using foundation::HttpException;
using foundation::HttpResponse;
using foundation::RequestAction;
using foundation::RequestOptions;

namespace {

constexpr std::chrono::seconds mediaRefreshMargin{30};

QString key(const char* name) { return QString::fromLatin1(name); }

void setBearer(RequestOptions& options, const QString& accessToken) {
  options.headers.set(u"Authorization"_s, u"Bearer "_s + accessToken);
  options.extra.set(key(AuthInterceptor::accessTokenUsedKey), accessToken);
}

// The error an error step fails its request with when something other than the HTTP client failed.
HttpException asHttpError(std::exception_ptr failure, const std::shared_ptr<RequestOptions>& request) {
  try {
    std::rethrow_exception(failure);
  } catch (const HttpException& e) {
    return e;
  } catch (...) {
    return HttpException(HttpErrorKind::unknown, request, std::nullopt, std::current_exception(),
                         foundation::describeException(std::current_exception()));
  }
}

}  // namespace

AuthInterceptor::AuthInterceptor(std::weak_ptr<foundation::HttpClient> apiClient, Action onSessionExpired,
                                 Action onTokenReuse, std::shared_ptr<foundation::HttpClient> refreshClient,
                                 std::shared_ptr<TokenStore> tokenStore, foundation::Clock& clock)
    : apiClient_(std::move(apiClient)),
      onSessionExpired_(std::move(onSessionExpired)),
      onTokenReuse_(std::move(onTokenReuse)),
      refreshClient_(std::move(refreshClient)),
      tokenStore_(std::move(tokenStore)),
      clock_(clock) {}

bool AuthInterceptor::shouldSkip(const RequestOptions& options) {
  return options.extra.isTrue(key(skipAuthKey)) || options.path.endsWith(u"/auth/refresh"_s);
}

QCoro::Task<RequestAction> AuthInterceptor::onRequest(std::shared_ptr<RequestOptions> options) {
  if (shouldSkip(*options)) co_return RequestAction::next(std::move(options));
  // Whatever its expiry, the stored token goes out; a 401 is repaired in onError.
  const std::optional<AuthTokens> tokens = co_await tokenStore_->read();
  if (tokens) setBearer(*options, tokens->accessToken);
  co_return RequestAction::next(std::move(options));
}

QCoro::Task<ErrorAction> AuthInterceptor::onError(HttpException error) {
  if (!error.response() || error.response()->statusCode != 401) co_return ErrorAction::next(std::move(error));
  const auto code = extractErrorCode(*error.response());
  if (code == u"AUTH.TOKEN_REUSE"_s || code == u"AUTH.ACCOUNT_DELETED"_s ||
      code == u"AUTH.INVALID_REFRESH_TOKEN"_s) {
    co_return ErrorAction::next(std::move(error));
  }
  const std::shared_ptr<RequestOptions> request = error.requestOptions();
  if (shouldSkip(*request) || request->extra.isTrue(key(retriedKey)))
    co_return ErrorAction::next(std::move(error));

  // Taken before queueing on the lock: an attempt that finishes while we wait makes it stale.
  const qint64 snapshot = refreshGeneration_;
  std::optional<AuthTokens> tokens;
  std::exception_ptr failure;
  try {
    tokens = co_await decideUnderLock(request->extra.get<QString>(key(accessTokenUsedKey)), snapshot);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) co_return ErrorAction::reject(asHttpError(failure, request));
  if (!tokens) co_return ErrorAction::next(std::move(error));

  auto client = apiClient_.lock();
  if (!client) co_return ErrorAction::next(std::move(error));
  try {
    co_return ErrorAction::resolve(co_await retryWithFreshToken(client, request, tokens->accessToken));
  } catch (...) {
    failure = std::current_exception();
  }
  co_return ErrorAction::reject(asHttpError(failure, request));
}

QCoro::Task<std::optional<AuthTokens>> AuthInterceptor::decideUnderLock(std::optional<QString> usedToken,
                                                                        qint64 snapshot) {
  auto guard = co_await refreshLock_.lock();
  std::optional<AuthTokens> tokens = co_await tokenStore_->read();
  if (!tokens) co_return std::nullopt;
  // Refreshed or signed in again since the request went out: just resend with the new token.
  if (usedToken && *usedToken != tokens->accessToken) co_return tokens;
  // An attempt finished meanwhile and left the same token: it failed, do not try again for this request.
  if (refreshGeneration_ > snapshot) co_return std::nullopt;
  co_return co_await refreshHeld(tokens->refreshToken);
}

QCoro::Task<std::optional<QString>> AuthInterceptor::currentAccessToken() {
  const std::optional<AuthTokens> tokens = co_await tokenStore_->read();
  if (!tokens) co_return std::nullopt;
  if (clock_.now() < tokens->accessExpiresAt - mediaRefreshMargin) co_return tokens->accessToken;
  co_return co_await refreshShared(foundation::Duration(mediaRefreshMargin), std::nullopt);
}

QCoro::Task<std::optional<QString>> AuthInterceptor::refreshAccessToken(std::optional<QString> failedToken) {
  co_return co_await refreshShared(std::nullopt, std::move(failedToken));
}

QCoro::Task<std::optional<QString>> AuthInterceptor::refreshShared(std::optional<foundation::Duration> margin,
                                                                   std::optional<QString> failedToken) {
  const qint64 snapshot = refreshGeneration_;
  auto guard = co_await refreshLock_.lock();
  const std::optional<AuthTokens> tokens = co_await tokenStore_->read();
  if (!tokens) co_return std::nullopt;
  if (!margin) {
    if (failedToken && *failedToken != tokens->accessToken) co_return tokens->accessToken;
  } else if (clock_.now() < tokens->accessExpiresAt - *margin) {
    co_return tokens->accessToken;
  }
  if (refreshGeneration_ > snapshot) co_return std::nullopt;
  std::optional<AuthTokens> fresh;
  try {
    fresh = co_await refreshHeld(tokens->refreshToken);
  } catch (const HttpException&) {
    // Media fetches go on without a token; refusals have already ended the session.
    co_return std::nullopt;
  }
  co_return fresh->accessToken;
}

QCoro::Task<AuthTokens> AuthInterceptor::refreshHeld(QString refreshToken) {
  std::exception_ptr failure;
  try {
    AuthTokens fresh = co_await doRefresh(std::move(refreshToken));
    co_await tokenStore_->save(fresh);
    ++refreshGeneration_;
    co_return fresh;
  } catch (...) {
    failure = std::current_exception();
  }
  ++refreshGeneration_;
  std::rethrow_exception(failure);
}

QCoro::Task<AuthTokens> AuthInterceptor::doRefresh(QString refreshToken) {
  for (int attempt = 1;; ++attempt) {
    std::optional<HttpException> failure;
    try {
      co_return co_await refreshAttempt(refreshToken);
    } catch (const HttpException& e) {
      failure = e;
    }
    // No reply (no network, time-outs, certificate): keep the tokens, no sign-out.
    if (!failure->response()) throw *failure;
    const HttpResponse reply = *failure->response();
    const auto code = extractErrorCode(reply);
    const int status = reply.statusCode.value_or(0);

    if (status == 401 && code == u"AUTH.TOKEN_REUSE"_s) {
      co_await runSessionAction(onTokenReuse_);
      throw *failure;
    }
    if (status == 401 && code == u"AUTH.INVALID_REFRESH_TOKEN"_s) {
      co_await runSessionAction(onSessionExpired_);
      throw *failure;
    }
    if (status == 429 && code == u"AUTH.REFRESH_RATE_LIMIT"_s) {
      const auto wait = AuthErrorInterceptor::parseRetryAfter(reply);
      if (attempt == 1) {
        if (!wait) throw *failure;
        co_await clock_.delay(*wait);
        continue;
      }
      auto limit = std::make_exception_ptr(
          RateLimitException(wait, extractErrorMessage(reply), sanitizeHttpError(*failure)));
      throw HttpException(failure->kind(),
                          reply.requestOptions ? reply.requestOptions : failure->requestOptions(), reply,
                          limit);
    }
    throw *failure;
  }
}

QCoro::Task<AuthTokens> AuthInterceptor::refreshAttempt(QString refreshToken) {
  auto options = refreshClient_->compose(u"POST"_s, QString::fromLatin1(refreshPath));
  foundation::Json body = foundation::Json::object();
  body["refreshToken"] = foundation::toJson(refreshToken);
  options->body = foundation::RequestBody::fromJson(std::move(body));
  options->setContentType(u"application/json"_s);
  const HttpResponse reply = co_await refreshClient_->fetch(options);
  co_return parseRefreshResponse(reply);
}

AuthTokens AuthInterceptor::parseRefreshResponse(const HttpResponse& reply) const {
  auto malformed = [&reply](const QString& message) {
    return HttpException(HttpErrorKind::unknown, reply.requestOptions, reply,
                         std::make_exception_ptr(RefreshResponseFormatError(message)), message);
  };
  const foundation::Json* body = reply.data.json();
  if (!body || !body->is_object()) throw malformed(u"refresh response is not a map"_s);
  const auto data = body->find("data");
  if (data == body->end() || !data->is_object()) throw malformed(u"refresh response missing data envelope"_s);
  const auto access = data->find("accessToken");
  const auto refresh = data->find("refreshToken");
  const auto accessIn = data->find("accessExpiresIn");
  const auto refreshIn = data->find("refreshExpiresIn");
  const auto end = data->end();
  // An integer beyond qint64 counts as missing: it has no number of seconds.
  const auto accessSeconds = accessIn == end ? std::nullopt : foundation::jsonInteger(*accessIn);
  const auto refreshSeconds = refreshIn == end ? std::nullopt : foundation::jsonInteger(*refreshIn);
  if (access == end || !access->is_string() || refresh == end || !refresh->is_string() || !accessSeconds ||
      !refreshSeconds) {
    throw malformed(
        u"refresh response missing one of accessToken / refreshToken / accessExpiresIn / refreshExpiresIn"_s);
  }
  const foundation::DateTime now = clock_.now();
  // Limited to the longest delay, so that a huge lifetime cannot overflow the instant it is added to.
  return AuthTokens{foundation::jsonString(*access), foundation::jsonString(*refresh),
                    now + foundation::durationFromSeconds(double(*accessSeconds)),
                    now + foundation::durationFromSeconds(double(*refreshSeconds))};
}

QCoro::Task<HttpResponse> AuthInterceptor::retryWithFreshToken(std::shared_ptr<foundation::HttpClient> client,
                                                               std::shared_ptr<RequestOptions> failed,
                                                               QString accessToken) {
  auto options = repeatedRequestOptions(*client, *failed, key(retriedKey));
  setBearer(*options, accessToken);
  co_return co_await client->fetch(options);
}

}  // namespace halvoren
