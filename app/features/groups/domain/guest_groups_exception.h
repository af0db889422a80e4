// GuestGroupsException: the one failure of a church's public groups (reading its pages, sending a join
// request), with the reason the screens choose their text by, the server's wording (else the interceptor's or
// the HTTP client's), the wait a rate limit asked for and the HTTP failure it was made from.
//
//   try { co_await repository->requestJoin(consents, 12, text, u"grace"_s); }
//   catch (const GuestGroupsException& e) {
//     if (e.reason() == GuestGroupsErrorReason::rateLimitedPair) showAlreadySent();
//   }
//
// mapGuestGroupsHttpException reads a failure the interceptors wrapped (a rate limit they gave up on, a
// permission refusal) through the failure inside it; then 401, then a rate limit (status 429 or the join
// request's own rate-limit code, told apart by the error payload's kind), then the error code, then 404.
// Value type; any thread.
#pragma once

#include "foundation/async/duration.h"
#include "foundation/async/error.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

// The declaration order is the order the join screen decides in.
enum class GuestGroupsErrorReason {
  notPublic,
  groupNotFound,
  noLeader,
  selfLeader,
  staleVersion,
  setIncomplete,
  rateLimitedPair,
  rateLimitedCaller,
  rateLimitedIp,
  rateLimited,
  unauthorized,
  unknown,
};

// "notPublic", "rateLimitedPair", …: the value's name.
QString toString(GuestGroupsErrorReason reason);

// The four rate-limit reasons.
bool isGuestGroupsRateLimit(GuestGroupsErrorReason reason);

class GuestGroupsException : public Error {
 public:
  explicit GuestGroupsException(GuestGroupsErrorReason reason, std::optional<QString> message = std::nullopt,
                                std::optional<foundation::Duration> retryAfter = std::nullopt,
                                std::optional<foundation::HttpException> cause = std::nullopt);

  GuestGroupsErrorReason reason() const { return reason_; }
  // Hides Error::message(), which holds the text form.
  const std::optional<QString>& message() const { return message_; }
  // Only for the rate-limit reasons, when the reply named a positive whole number of seconds.
  const std::optional<foundation::Duration>& retryAfter() const { return retryAfter_; }
  const std::optional<foundation::HttpException>& cause() const { return cause_; }

  // "GuestGroupsException(GuestGroupsErrorReason.<reason>, <message or null>)".
  QString toString() const { return Error::message(); }

 private:
  GuestGroupsErrorReason reason_;
  std::optional<QString> message_;
  std::optional<foundation::Duration> retryAfter_;
  std::optional<foundation::HttpException> cause_;
};

// Never throws.
GuestGroupsException mapGuestGroupsHttpException(const foundation::HttpException& failure);

}  // namespace halvoren
