#include "app/features/groups/domain/groups_directory_exception.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString toString(GroupsDirectoryErrorReason reason) {
  if (reason == GroupsDirectoryErrorReason::showcaseUnavailable) return u"showcaseUnavailable"_s;
  return toString(teamDirectoryKindOf(reason).value_or(TeamDirectoryFailureKind::unknown));
}

GroupsDirectoryException::GroupsDirectoryException(GroupsDirectoryErrorReason reason,
                                                   std::optional<QString> message, std::exception_ptr cause)
    : TeamDirectoryError(u"GroupsDirectoryException", u"GroupsDirectoryErrorReason",
                         halvoren::toString(reason), std::move(message), std::move(cause)),
      reason_(reason) {}

GroupsDirectoryException mapGroupsDirectoryHttpException(const foundation::HttpException& failure) {
  TeamDirectoryFailure read = readTeamDirectoryFailure(failure, u"GROUP");
  return GroupsDirectoryException(teamDirectoryReason<GroupsDirectoryErrorReason>(read.kind),
                                  std::move(read.message), read.cause);
}

}  // namespace halvoren
