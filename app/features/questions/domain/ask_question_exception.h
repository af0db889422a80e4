// AskQuestionException: the one failure of every question operation (asking, listing, reading, answering),
// with the reason the ask screen and the answer sheet react to, the server's message (or the interceptors', or
// the HTTP client's own, or a fixed text for an empty reply), how long to wait for the rate-limit reasons and
// the HTTP failure it was made from.
//
//   try { co_await repository->submitQuestion(consents, message, slug, topicId); }
//   catch (const AskQuestionException& e) {
//     if (e.reason() == AskQuestionErrorReason::rateLimitedCaller) waitFor(e.retryAfter());
//   }
//
// Value type; any thread.
#pragma once

#include "foundation/async/duration.h"
#include "foundation/async/error.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class AskQuestionErrorReason {
  notPublic,
  notEnabled,
  notFound,
  topicRequired,
  topicNotFound,
  forbidden,
  staleVersion,
  setIncomplete,
  rateLimitedWorkspace,
  rateLimitedCaller,
  rateLimitedIp,
  rateLimited,
  unauthorized,
  unknown,
};

// "AskQuestionErrorReason.notFound", …
QString toString(AskQuestionErrorReason reason);

class AskQuestionException : public Error {
 public:
  AskQuestionException(AskQuestionErrorReason reason, std::optional<QString> message,
                       std::optional<foundation::Duration> retryAfter = std::nullopt,
                       std::optional<foundation::HttpException> cause = std::nullopt);

  AskQuestionErrorReason reason() const { return reason_; }
  // Hides Error::message(), which holds the text form.
  const std::optional<QString>& message() const { return message_; }
  // Whole seconds, for the rate-limit reasons only.
  const std::optional<foundation::Duration>& retryAfter() const { return retryAfter_; }
  const std::optional<foundation::HttpException>& cause() const { return cause_; }

  // "AskQuestionException(AskQuestionErrorReason.notFound): <message>", the message empty when absent.
  QString toString() const { return Error::message(); }

 private:
  AskQuestionErrorReason reason_;
  std::optional<QString> message_;
  std::optional<foundation::Duration> retryAfter_;
  std::optional<foundation::HttpException> cause_;
};

}  // namespace halvoren
