// The refusals of account deletion and restore that the screens tell apart.
//
// PasswordRequiredException: the server wants the account password (the deletion screen asks for it and
// tries again). NotInGracePeriodException: the account cannot be restored any more.
//
//   catch (const PasswordRequiredException& e) { askForPassword(e.message()); }
//   e.toString();   // "PasswordRequiredException: cloud password required" when the server gave no message
//
// Immutable values. Any thread.
#pragma once

#include "foundation/async/error.h"

#include <optional>

namespace halvoren {

class PasswordRequiredException final : public Error {
 public:
  explicit PasswordRequiredException(std::optional<QString> message)
      : Error(QStringLiteral("PasswordRequiredException: ") +
              message.value_or(QStringLiteral("cloud password required"))),
        serverMessage_(std::move(message)) {}

  // The server's own message; hides Error::message(), which holds toString().
  const std::optional<QString>& message() const { return serverMessage_; }
  QString toString() const { return Error::message(); }

 private:
  std::optional<QString> serverMessage_;
};

class NotInGracePeriodException final : public Error {
 public:
  explicit NotInGracePeriodException(std::optional<QString> message)
      : Error(QStringLiteral("NotInGracePeriodException: ") +
              message.value_or(QStringLiteral("not in grace period"))),
        serverMessage_(std::move(message)) {}

  const std::optional<QString>& message() const { return serverMessage_; }
  QString toString() const { return Error::message(); }

 private:
  std::optional<QString> serverMessage_;
};

}  // namespace halvoren
