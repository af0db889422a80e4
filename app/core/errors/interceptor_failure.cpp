#include "app/core/errors/interceptor_failure.h"

#include "app/core/errors/permission_denied_exception.h"
#include "app/core/errors/rate_limit_exception.h"

namespace halvoren {

InterceptorFailure unwrapInterceptorFailure(const foundation::HttpException& error, UnwrapOptions options) {
  if (error.error()) {
    try {
      std::rethrow_exception(error.error());
    } catch (const RateLimitException& e) {
      if (options.rateLimit) return InterceptorFailure{e.cause(), e.message()};
    } catch (const PermissionDeniedException& e) {
      if (options.permissionDenied) return InterceptorFailure{e.cause(), e.message()};
    } catch (...) {
    }
  }
  return InterceptorFailure{error, std::nullopt};
}

std::optional<int> failureStatus(const foundation::HttpException& error) {
  if (!error.response()) return std::nullopt;
  return error.response()->statusCode;
}

std::optional<foundation::Duration> retryAfterOf(const foundation::HttpException& error) {
  if (!error.response()) return std::nullopt;
  const std::optional<QString> header = error.response()->headers.value(QStringLiteral("retry-after"));
  if (!header) return std::nullopt;
  bool isNumber = false;
  const qint64 seconds = header->trimmed().toLongLong(&isNumber);
  if (!isNumber || seconds <= 0) return std::nullopt;
  return std::chrono::duration_cast<foundation::Duration>(std::chrono::seconds(seconds));
}

bool isUnreadableSuccessReply(const foundation::HttpException& failure) {
  if (failure.kind() != foundation::HttpErrorKind::unknown || !failure.response()) return false;
  const int status = failure.response()->statusCode.value_or(0);
  return status >= 200 && status < 300;
}

}  // namespace halvoren
