// GroupsDirectoryException: the one failure of the groups directory's reads and of a message to a directory
// group's leaders. The repository turns every failure of the HTTP client into one; other failures pass
// through unchanged.
//
//   try {
//     auto page = co_await repository->fetchPage({.districtId = 4});
//   } catch (const GroupsDirectoryException& e) {
//     if (e.reason() == GroupsDirectoryErrorReason::moduleDisabled) …
//   }
//
// message() is the server's wording (the error envelope's message), else the interceptor's or the HTTP
// client's, and is shown unchanged by some screens. toString():
// "GroupsDirectoryException(GroupsDirectoryErrorReason.<reason>, <message>)". A value type; any thread.
#pragma once

#include "app/core/teams/panes/team_directory_failure.h"

#include <QtCore/QString>

#include <exception>
#include <optional>

namespace halvoren::foundation {
class HttpException;
}

namespace halvoren {

enum class GroupsDirectoryErrorReason {
  noWorkspace,
  moduleDisabled,
  showcaseUnavailable,
  notInDirectory,
  noLeader,
  selfLeader,
  messageTooShort,
  unknown,
};

// "noWorkspace", "moduleDisabled", …: the value's name.
QString toString(GroupsDirectoryErrorReason reason);

class GroupsDirectoryException : public TeamDirectoryError {
 public:
  GroupsDirectoryException(GroupsDirectoryErrorReason reason, std::optional<QString> message,
                           std::exception_ptr cause = nullptr);

  GroupsDirectoryErrorReason reason() const { return reason_; }

 private:
  GroupsDirectoryErrorReason reason_;
};

// The failure of a directory request: a permission refusal of the interceptors is read through the failure it
// wraps (with its message as fallback); then by the reply's error code, else by its status.
GroupsDirectoryException mapGroupsDirectoryHttpException(const foundation::HttpException& failure);

}  // namespace halvoren
