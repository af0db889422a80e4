// FormsException: the one failure of the member's forms operations (fill view, available forms, history,
// submitting), with the reason the fill screens choose their words by, the server's message and the HTTP
// failure it was made from. The forms repository builds it (mapFormsHttpFailure).
//
//   try { co_await repository->submit(formId, answers); }
//   catch (const FormsException& e) { if (e.reason() == FormsErrorReason::staleConsent) reloadConsent(); }
//
// Value type; any thread.
#pragma once

#include "foundation/async/error.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class FormsErrorReason {
  notFound,
  notPublished,
  answersInvalid,
  registrationClosed,
  registrationFull,
  contextOptionUnavailable,
  staleConsent,
  forbidden,
  unauthorized,
  unknown,
};

// "FormsErrorReason.notFound", …
QString toString(FormsErrorReason reason);

class FormsException : public Error {
 public:
  FormsException(FormsErrorReason reason, std::optional<QString> message,
                 std::optional<foundation::HttpException> cause = std::nullopt);

  FormsErrorReason reason() const { return reason_; }
  // Hides Error::message(), which holds the text form.
  const std::optional<QString>& message() const { return message_; }
  const std::optional<foundation::HttpException>& cause() const { return cause_; }

  // "FormsException(FormsErrorReason.notFound): <message>", nothing after ": " without one.
  QString toString() const { return Error::message(); }

 private:
  FormsErrorReason reason_;
  std::optional<QString> message_;
  std::optional<foundation::HttpException> cause_;
};

}  // namespace halvoren
