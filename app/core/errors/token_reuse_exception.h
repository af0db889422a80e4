// TokenReuseException: the server saw a refresh token used twice ("AUTH.TOKEN_REUSE"); the session has been
// ended by the time a caller sees it as the inner error of its HttpException.
//
//   TokenReuseException(std::nullopt).toString();   // "TokenReuseException: refresh token reuse detected"
//
// Immutable value. Any thread.
#pragma once

#include "foundation/async/error.h"

#include <optional>

namespace halvoren {

class TokenReuseException final : public Error {
 public:
  explicit TokenReuseException(std::optional<QString> message);

  // The server's own message; hides Error::message(), which holds toString().
  const std::optional<QString>& message() const { return serverMessage_; }
  QString toString() const { return Error::message(); }

 private:
  std::optional<QString> serverMessage_;
};

}  // namespace halvoren
