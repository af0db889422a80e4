// Error: the base of every exception the client throws on purpose.
//
// Feature and layer exceptions derive from it and are caught by type; `message()` is the human text,
// `what()` its UTF-8 form for printing. Background work never lets one escape (see spawn.h).
//
//   class ChatException : public halvoren::Error { using Error::Error; ... };
//   throw ChatException(u"chat not found"_s);
//
// A value type; copy freely.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <exception>

namespace halvoren {

class Error : public std::exception {
 public:
  explicit Error(QString message = {}) : message_(std::move(message)), what_(message_.toUtf8()) {}
  const QString& message() const { return message_; }
  const char* what() const noexcept override { return what_.constData(); }

 private:
  QString message_;
  QByteArray what_;
};

}  // namespace halvoren

namespace halvoren::foundation {

// A deadline passed before the awaited work finished (withTimeout).
class TimeoutError : public Error {
 public:
  using Error::Error;
};

// An object was used in a way its contract forbids (a second listener on a single-subscription stream,
// completing a completer twice, a provider read in a cycle).
class StateError : public Error {
 public:
  using Error::Error;
};

// The text to print for a caught exception: the message of an Error, what() of a std::exception,
// or "unknown error".
QString describeException(std::exception_ptr error);

}  // namespace halvoren::foundation
