// PublicEventException: the failure of reading an event's public page (the page anyone may open without
// signing in): refused for its rate (with how long to wait), no such event, or anything else.
//
//   catch (const PublicEventException& e) { if (e.reason() == PublicEventErrorReason::rateLimited) retryIn(*e.retryAfter()); }
//
// Value type; any thread.
#pragma once

#include "foundation/async/error.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QString>

#include <chrono>
#include <optional>

namespace halvoren {

enum class PublicEventErrorReason { rateLimited, eventNotFound, unknown };

// "PublicEventErrorReason.rateLimited", …
QString toString(PublicEventErrorReason reason);

class PublicEventException : public Error {
 public:
  explicit PublicEventException(PublicEventErrorReason reason, std::optional<QString> message = std::nullopt,
                                std::optional<std::chrono::seconds> retryAfter = std::nullopt,
                                std::optional<foundation::HttpException> cause = std::nullopt);

  PublicEventErrorReason reason() const { return reason_; }
  // Hides Error::message(), which holds the text form.
  const std::optional<QString>& message() const { return message_; }
  const std::optional<std::chrono::seconds>& retryAfter() const { return retryAfter_; }
  const foundation::HttpException* cause() const { return cause_ ? &*cause_ : nullptr; }

  // "PublicEventException(PublicEventErrorReason.eventNotFound): <message>", the message empty when absent.
  QString toString() const { return Error::message(); }

 private:
  PublicEventErrorReason reason_;
  std::optional<QString> message_;
  std::optional<std::chrono::seconds> retryAfter_;
  std::optional<foundation::HttpException> cause_;
};

}  // namespace halvoren
