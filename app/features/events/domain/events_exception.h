// EventsException: the one failure of every member-side events request. Screens choose their words by the
// reason, falling back to the server's message; the HTTP client's failure is kept as the cause for
// diagnostics. A scan refused for its rate carries how long to wait and the kind of limit that was hit.
//
//   try { co_await repository->registerForSession(eventId, sessionId); }
//   catch (const EventsException& e) { if (e.reason() == EventsErrorReason::sessionFull) … }
//
// Value type; any thread.
#pragma once

#include "foundation/async/error.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QString>

#include <chrono>
#include <optional>

namespace halvoren {

enum class EventsErrorReason {
  unknown,
  unauthorized,
  moduleDisabled,
  notFound,
  notAParticipant,
  registrationNotRequired,
  registrationClosed,
  sessionFull,
  registrationNotFound,
  notAParticipantOfEvent,
  badgeUnknown,
  notAVolunteer,
  scanScopeForbidden,
  scanRateLimit,
  checkInRevokeForbidden,
  checkInNotFound,
  forbidden,
};

// "EventsErrorReason.sessionFull", …
QString toString(EventsErrorReason reason);

class EventsException : public Error {
 public:
  explicit EventsException(EventsErrorReason reason, std::optional<QString> message = std::nullopt,
                           std::optional<foundation::HttpException> cause = std::nullopt,
                           std::optional<std::chrono::seconds> retryAfter = std::nullopt,
                           std::optional<QString> payloadKind = std::nullopt);

  EventsErrorReason reason() const { return reason_; }
  // Hides Error::message(), which holds the text form.
  const std::optional<QString>& message() const { return message_; }
  const foundation::HttpException* cause() const { return cause_ ? &*cause_ : nullptr; }
  // Only for scanRateLimit.
  const std::optional<std::chrono::seconds>& retryAfter() const { return retryAfter_; }
  const std::optional<QString>& payloadKind() const { return payloadKind_; }

  // "EventsException(EventsErrorReason.notFound): <message>", the message empty when absent.
  QString toString() const { return Error::message(); }

 private:
  EventsErrorReason reason_;
  std::optional<QString> message_;
  std::optional<foundation::HttpException> cause_;
  std::optional<std::chrono::seconds> retryAfter_;
  std::optional<QString> payloadKind_;
};

}  // namespace halvoren
