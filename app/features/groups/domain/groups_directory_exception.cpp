#include "app/features/groups/domain/groups_directory_exception.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString toString(GroupsDirectoryErrorReason reason) {
  if (reason == GroupsDirectoryErrorReason::showcaseUnavailable) return u"showcaseUnavailable"_s;
  return toString(teamDirectoryKindOf(reason).value_or(TeamDirectoryFailureKind::unknown));
}

GroupsDirectoryException mapGroupsDirectoryHttpException(const foundation::HttpException& failure) {
  return GroupsDirectoryException::fromHttp(failure);
}

}  // namespace halvoren
