// MinistriesDirectoryException: the one failure of the ministries directory's reads and of a message to a
// directory ministry's leaders. The directory repository turns every failure of the HTTP client into one;
// other failures pass through unchanged.
//
//   try {
//     auto card = co_await repository->fetchCard(12);
//   } catch (const MinistriesDirectoryException& e) {
//     if (e.reason() == MinistriesDirectoryErrorReason::notInDirectory) …
//   }
//
// message() is the server's wording (the error envelope's message), else the interceptor's or the HTTP
// client's; the contact screen shows it for a refusal it has no text of its own for. toString():
// "MinistriesDirectoryException(MinistriesDirectoryErrorReason.<reason>, <message or null>)". A value type;
// any thread.
#pragma once

#include "foundation/async/error.h"

#include <QtCore/QString>

#include <exception>
#include <optional>

namespace halvoren::foundation {
class HttpException;
}

namespace halvoren {

enum class MinistriesDirectoryErrorReason {
  noWorkspace,
  moduleDisabled,
  notInDirectory,
  noLeader,
  selfLeader,
  messageTooShort,
  unknown,
};

// "noWorkspace", "moduleDisabled", …: the value's name.
QString toString(MinistriesDirectoryErrorReason reason);

class MinistriesDirectoryException : public Error {
 public:
  MinistriesDirectoryException(MinistriesDirectoryErrorReason reason, std::optional<QString> message,
                               std::exception_ptr cause = nullptr);

  MinistriesDirectoryErrorReason reason() const { return reason_; }
  // Hides Error::message(), which holds the text form.
  const std::optional<QString>& message() const { return detail_; }
  // The HTTP failure the reason was read from (the one a permission refusal wraps), when there was one.
  const std::exception_ptr& cause() const { return cause_; }
  QString toString() const { return Error::message(); }

 private:
  MinistriesDirectoryErrorReason reason_;
  std::optional<QString> detail_;
  std::exception_ptr cause_;
};

// The failure of a directory request: a permission refusal of the interceptors is read through the failure it
// wraps, with the refusal's message as fallback; then by the reply's error code, else by its status.
MinistriesDirectoryException mapMinistriesDirectoryHttpException(const foundation::HttpException& failure);

}  // namespace halvoren
