// CalendarException: the one failure of every calendar request, with the reason screens choose their words
// by, the server's message (or the HTTP client's own when no reply came) and the HTTP client's failure as its
// cause. There is no network flag: a caller that must tell a connection failure from a refusal looks at the
// cause (no response means no reply came).
//
//   try { co_await repository->deleteEvent(id, recurrenceId, EventDeleteScope::occurrence); }
//   catch (const CalendarException& e) { if (e.reason() == CalendarErrorReason::notFound) … }
//
// Value type; any thread.
#pragma once

#include "foundation/async/error.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

enum class CalendarErrorReason {
  unauthorized,
  moduleDisabled,
  notFound,
  recurrenceInvalid,
  windowTooLarge,
  feedLimitReached,
  validation,
  forbidden,
  rateLimited,
  unknown,
};

// "CalendarErrorReason.notFound", …
QString toString(CalendarErrorReason reason);

class CalendarException : public Error {
 public:
  explicit CalendarException(CalendarErrorReason reason, std::optional<QString> message = std::nullopt,
                             std::optional<foundation::HttpException> cause = std::nullopt);

  CalendarErrorReason reason() const { return reason_; }
  // Hides Error::message(), which holds the text form.
  const std::optional<QString>& message() const { return message_; }
  // The HTTP client's failure this stands for; none for a failure made by the client itself.
  const foundation::HttpException* cause() const { return cause_ ? &*cause_ : nullptr; }
  // No reply came at all (no connection, time-out, cancelled).
  bool causeHadNoReply() const { return cause_ && !cause_->response(); }

  // "CalendarException(CalendarErrorReason.notFound): <message>", the message empty when absent.
  QString toString() const { return Error::message(); }

 private:
  CalendarErrorReason reason_;
  std::optional<QString> message_;
  std::optional<foundation::HttpException> cause_;
};

}  // namespace halvoren
