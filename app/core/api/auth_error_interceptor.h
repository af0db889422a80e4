// AuthErrorInterceptor: the API client's third interceptor. Ends the session on refresh-token reuse,
// repeats a rate-limited request once after the server's wait (or 1–2 s) when it is safe to repeat, and
// turns 429 and 403 replies into RateLimitException, PermissionDeniedException or ModuleDisabledException
// inside the HttpException. A request that is not safe to repeat (a POST or PATCH: a join request, a
// registration, a submission, a payment) is never repeated after a 429: its caller gets the
// RateLimitException at once and shows the refusal.
//
//   auto interceptor = std::make_shared<AuthErrorInterceptor>(apiClient, onTokenReuse, clock);
//
// Rate-limit codes of single features ("INTRO.RATE_LIMIT", …) pass through untouched: their screens handle
// them. UI thread only. Holds the client weakly (the client owns its interceptors); the clock must outlive
// the interceptor.
#pragma once

#include "foundation/async/duration.h"
#include "foundation/http/http_client.h"
#include "foundation/http/interceptor.h"

#include <functional>
#include <memory>
#include <optional>
#include <random>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class AuthErrorInterceptor final : public foundation::Interceptor {
 public:
  using Action = std::function<QCoro::Task<>()>;

  AuthErrorInterceptor(std::weak_ptr<foundation::HttpClient> client, Action onTokenReuse,
                       foundation::Clock& clock);

  QCoro::Task<foundation::ErrorAction> onError(foundation::HttpException error) override;

  // 1000 ms plus 0–999 ms.
  foundation::Duration backoffWithJitter();
  // "retry-after" as whole seconds, at most 120; none when absent, not a whole number, zero or negative.
  static std::optional<foundation::Duration> parseRetryAfter(
      const std::optional<foundation::HttpResponse>& reply);

  // The one rule for what a 429 may repeat: a GET, HEAD, OPTIONS, PUT or DELETE, whatever its headers.
  static bool repeatsAfterRateLimit(const foundation::RequestOptions& request);

  static constexpr const char* retriedMarker = "_authRetried";

 private:
  QCoro::Task<foundation::ErrorAction> handleRateLimit(foundation::HttpException error,
                                                       std::optional<QString> message);

  std::weak_ptr<foundation::HttpClient> client_;
  Action onTokenReuse_;
  foundation::Clock& clock_;
  std::mt19937 random_;
};

}  // namespace halvoren
