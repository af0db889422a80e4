// AuthInterceptor: the API client's first interceptor. Puts the stored access token on every API request as
// "Authorization: Bearer …", and when a request is answered 401 gets a new token pair from the refresh call
// and sends the request once more with it.
//
// Refreshes are single-flight: every refresh decision of the process runs under one lock and bumps a
// generation counter, so however many requests (or media fetches) fail together, one refresh call is made
// and the others reuse its outcome. It is also the live MediaTokenProvider, so media fetches share that
// lock, call and counter; only the media path refreshes ahead of expiry (30 s).
//
//   auto auth = std::make_shared<AuthInterceptor>(apiClient, onExpired, onTokenReuse, refreshClient,
//                                                 tokenStore, clock);
//   apiClient->interceptors().prepend(auth);
//
// Request markers (extra): "skipAuth" = true sends no bearer and never repairs its 401; the interceptor
// writes "authAccessTokenUsed" (the token sent) and, on the repeated request, "authRetried" = true.
//
// A refresh refused with "AUTH.INVALID_REFRESH_TOKEN" runs onSessionExpired, one refused with
// "AUTH.TOKEN_REUSE" runs onTokenReuse (both with the lock held; their failures are swallowed except a
// provider that was never wired). A 429 "AUTH.REFRESH_RATE_LIMIT" with a usable retry-after is tried once
// more after that wait (at most 120 s).
//
// UI thread only. Holds the API client weakly (the client owns its interceptors); the refresh client, the
// token store and the clock must outlive it. Meant to live as long as the process.
#pragma once

#include "app/core/auth/media_token_provider.h"
#include "app/core/platform/secure/token_store.h"
#include "foundation/async/async_mutex.h"
#include "foundation/async/duration.h"
#include "foundation/async/error.h"
#include "foundation/http/http_client.h"
#include "foundation/http/interceptor.h"

#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

// A refresh reply that is not the expected envelope; the inner error of the refresh's HttpException.
class RefreshResponseFormatError : public Error {
 public:
  using Error::Error;
};

class AuthInterceptor final : public foundation::Interceptor, public MediaTokenProvider {
 public:
  using Action = std::function<QCoro::Task<>()>;

  AuthInterceptor(std::weak_ptr<foundation::HttpClient> apiClient, Action onSessionExpired,
                  Action onTokenReuse, std::shared_ptr<foundation::HttpClient> refreshClient,
                  std::shared_ptr<TokenStore> tokenStore, foundation::Clock& clock);

  QCoro::Task<foundation::RequestAction> onRequest(
      std::shared_ptr<foundation::RequestOptions> options) override;
  QCoro::Task<foundation::ErrorAction> onError(foundation::HttpException error) override;

  QCoro::Task<std::optional<QString>> currentAccessToken() override;
  QCoro::Task<std::optional<QString>> refreshAccessToken(std::optional<QString> failedToken) override;

  // Finished refresh attempts so far (successful or not).
  qint64 refreshGeneration() const { return refreshGeneration_; }

  static bool shouldSkip(const foundation::RequestOptions& options);

  static constexpr const char* skipAuthKey = "skipAuth";
  static constexpr const char* accessTokenUsedKey = "authAccessTokenUsed";
  static constexpr const char* retriedKey = "authRetried";
  static constexpr const char* refreshPath = "/api/v1/auth/refresh";

 private:
  QCoro::Task<std::optional<AuthTokens>> decideUnderLock(std::optional<QString> usedToken, qint64 snapshot);
  QCoro::Task<std::optional<QString>> refreshShared(std::optional<foundation::Duration> margin,
                                                    std::optional<QString> failedToken);
  // Refresh, save and count one attempt; the caller holds the lock.
  QCoro::Task<AuthTokens> refreshHeld(QString refreshToken);
  QCoro::Task<AuthTokens> doRefresh(QString refreshToken);
  QCoro::Task<AuthTokens> refreshAttempt(QString refreshToken);
  AuthTokens parseRefreshResponse(const foundation::HttpResponse& reply) const;
  QCoro::Task<foundation::HttpResponse> retryWithFreshToken(
      std::shared_ptr<foundation::HttpClient> client, std::shared_ptr<foundation::RequestOptions> failed,
      QString accessToken);

  std::weak_ptr<foundation::HttpClient> apiClient_;
  Action onSessionExpired_;
  Action onTokenReuse_;
  std::shared_ptr<foundation::HttpClient> refreshClient_;
  std::shared_ptr<TokenStore> tokenStore_;
  foundation::Clock& clock_;
  foundation::AsyncMutex refreshLock_;
  qint64 refreshGeneration_ = 0;
};

}  // namespace halvoren
