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

#include "app/core/teams/panes/team_directory_exception.h"

#include <QtCore/QString>

namespace halvoren::foundation {
class HttpException;
}

namespace halvoren {

// The directory's kinds of failure and the showcase's own.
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

struct GroupsDirectoryNames {
  static constexpr QStringView type = u"GroupsDirectoryException";
  static constexpr QStringView reasonType = u"GroupsDirectoryErrorReason";
  static constexpr QStringView codePrefix = u"GROUP";
};

using GroupsDirectoryException = TeamDirectoryException<GroupsDirectoryErrorReason, GroupsDirectoryNames>;

// The failure of a directory request (TeamDirectoryException::fromHttp).
GroupsDirectoryException mapGroupsDirectoryHttpException(const foundation::HttpException& failure);

}  // namespace halvoren
