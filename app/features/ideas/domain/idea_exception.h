// IdeaException: the one failure of every board and submission operation, with the reason the screens pick
// their words by, the server's message (or the HTTP client's own when no reply came) and the HTTP failure it
// was made from. The data layer builds it (mapBoardHttpFailure, mapIdeaHttpFailure).
//
//   try { co_await board->vote(itemId); }
//   catch (const IdeaException& e) { if (e.reason() == IdeaErrorReason::votingClosed) … }
//
// Value type; any thread.
#pragma once

#include "foundation/async/error.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class IdeaErrorReason {
  unauthorized,
  noWorkspace,
  notFound,
  rateLimited,
  invalidAttachment,
  validation,
  votingClosed,
  unknown,
};

// "IdeaErrorReason.notFound", …
QString toString(IdeaErrorReason reason);

class IdeaException : public Error {
 public:
  IdeaException(IdeaErrorReason reason, std::optional<QString> message,
                std::optional<foundation::HttpException> cause = std::nullopt);

  IdeaErrorReason reason() const { return reason_; }
  // Hides Error::message(), which holds the text form.
  const std::optional<QString>& message() const { return message_; }
  const std::optional<foundation::HttpException>& cause() const { return cause_; }

  // "IdeaException(IdeaErrorReason.notFound): <message>", nothing after ": " without one.
  QString toString() const { return Error::message(); }

 private:
  IdeaErrorReason reason_;
  std::optional<QString> message_;
  std::optional<foundation::HttpException> cause_;
};

}  // namespace halvoren
