// ScanTokenException: the one failure of every scan-token call, with the reason the scanned-contact screen
// picks its text by, the server's message (or the interceptors'; never the transport's), how long to wait for the
// rate-limit reasons, and the HTTP failure underneath.
//
//   try { co_await repository->resolve(token); }
//   catch (const ScanTokenException& e) { if (e.reason() == ScanTokenErrorReason::tokenExpired) … }
//
// fromHttp reads a 429 or a 403 the interceptors gave up on from the failure they wrapped. The reason comes
// from the status 401, then from a rate limit (status 429 or the peer and join limit codes, its kind in the
// error's payload), then from the error code. Value type; any thread.
#pragma once

#include "app/features/contacts/domain/scan_token_records.h"

#include "foundation/async/duration.h"
#include "foundation/async/error.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

class ScanTokenException : public Error {
 public:
  ScanTokenException(ScanTokenErrorReason reason, std::optional<QString> message,
                     std::optional<foundation::Duration> retryAfter = std::nullopt,
                     std::optional<foundation::HttpException> cause = std::nullopt);

  static ScanTokenException fromHttp(const foundation::HttpException& error);

  ScanTokenErrorReason reason() const { return reason_; }
  // Hides Error::message(), which holds toString().
  const std::optional<QString>& message() const { return message_; }
  const std::optional<foundation::Duration>& retryAfter() const { return retryAfter_; }
  const std::optional<foundation::HttpException>& cause() const { return cause_; }
  // "ScanTokenException(ScanTokenErrorReason.tokenExpired, <message>)".
  QString toString() const { return Error::message(); }

 private:
  ScanTokenErrorReason reason_;
  std::optional<QString> message_;
  std::optional<foundation::Duration> retryAfter_;
  std::optional<foundation::HttpException> cause_;
};

}  // namespace halvoren
