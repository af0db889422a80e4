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

#include "app/core/teams/panes/team_directory_failure.h"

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

class MinistriesDirectoryException : public TeamDirectoryError {
 public:
  MinistriesDirectoryException(MinistriesDirectoryErrorReason reason, std::optional<QString> message,
                               std::exception_ptr cause = nullptr);

  MinistriesDirectoryErrorReason reason() const { return reason_; }

 private:
  MinistriesDirectoryErrorReason reason_;
};

// The failure of a directory request: a permission refusal of the interceptors is read through the failure it
// wraps, with the refusal's message as fallback; then by the reply's error code, else by its status.
MinistriesDirectoryException mapMinistriesDirectoryHttpException(const foundation::HttpException& failure);

}  // namespace halvoren
