// RateLimitException: the server refused a request for too many attempts; carried as the inner error of the
// HttpException that the rate-limit handling of the API client rejects with.
//
//   catch (const HttpException& e) {
//     try { std::rethrow_exception(e.error()); } catch (const RateLimitException& r) { wait(r.retryAfter());
//     }
//   }
//
// Immutable value; copies share nothing mutable except the cause's request options. Any thread.
#pragma once

#include "foundation/async/duration.h"
#include "foundation/async/error.h"
#include "foundation/http/http_exception.h"

#include <optional>

namespace halvoren {

class RateLimitException final : public Error {
 public:
  // `cause` should already be sanitized (sanitizeHttpError) so that it holds no bearer token.
  RateLimitException(std::optional<foundation::Duration> retryAfter, std::optional<QString> message,
                     foundation::HttpException cause);

  // Whole seconds, 1 to 120, when the server asked for a wait.
  const std::optional<foundation::Duration>& retryAfter() const { return retryAfter_; }
  // The server's own message; hides Error::message(), which holds toString().
  const std::optional<QString>& message() const { return serverMessage_; }
  const foundation::HttpException& cause() const { return cause_; }

  // "RateLimitException: rate limit exceeded (retry after 90s)".
  QString toString() const { return Error::message(); }

 private:
  std::optional<foundation::Duration> retryAfter_;
  std::optional<QString> serverMessage_;
  foundation::HttpException cause_;
};

}  // namespace halvoren
