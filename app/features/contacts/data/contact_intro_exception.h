// ContactIntroException: the one failure of the introduction calls, with the reason the screens choose their
// text by, the server's message, how long a rate limit asks to wait, and the HTTP failure underneath.
//
//   try { co_await repository->confirm(7); }
//   catch (const ContactIntroException& e) { if (e.reason() == ContactIntroErrorReason::notPending) … }
//
// fromHttp reads the failure the interceptors kept inside their rate-limit and permission wrappers (with the
// wrapper's message as the fallback): 401 is unauthorized; a 429 or the code "INTRO.RATE_LIMIT" (whatever
// its status) is a rate limit told apart by the error payload's kind; then the reason by the error code;
// everything else, a failure without a reply included, is unknown; that one keeps no transport text
// (noReplyMessage). Value type; any thread.
#pragma once

#include "foundation/async/duration.h"
#include "foundation/async/error.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class ContactIntroErrorReason {
  self,
  peerNotFound,
  staleVersion,
  noWorkspace,
  notFound,
  notPending,
  rateLimitedPair,
  rateLimitedCaller,
  rateLimitedTarget,
  rateLimitedProbe,
  rateLimitedIp,
  rateLimited,
  unauthorized,
  unknown,
};

// "ContactIntroErrorReason.self", …
QString toString(ContactIntroErrorReason reason);

// The rate-limit reason for an error payload kind ("pair", "caller", …); rateLimited for any other or none.
ContactIntroErrorReason contactIntroRateLimitReason(const std::optional<QString>& kind);

class ContactIntroException : public Error {
 public:
  ContactIntroException(ContactIntroErrorReason reason, std::optional<QString> message,
                        std::optional<foundation::Duration> retryAfter = std::nullopt,
                        std::optional<foundation::HttpException> cause = std::nullopt);

  static ContactIntroException fromHttp(const foundation::HttpException& failure);

  ContactIntroErrorReason reason() const { return reason_; }
  const std::optional<QString>& serverMessage() const { return message_; }
  const std::optional<foundation::Duration>& retryAfter() const { return retryAfter_; }
  const std::optional<foundation::HttpException>& cause() const { return cause_; }
  // "ContactIntroException(ContactIntroErrorReason.notFound, Request not found)".
  QString toString() const { return Error::message(); }

 private:
  ContactIntroErrorReason reason_;
  std::optional<QString> message_;
  std::optional<foundation::Duration> retryAfter_;
  std::optional<foundation::HttpException> cause_;
};

}  // namespace halvoren
