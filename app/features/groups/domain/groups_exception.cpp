#include "app/features/groups/domain/groups_exception.h"

#include "app/core/teams/form/teams_http_failure.h"

#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr TeamsOwnReason<GroupsErrorReason> kOwnReasons[] = {
    {u"GROUP.ATTENDANCE_DISABLED", GroupsErrorReason::attendanceDisabled, u"attendanceDisabled"},
    {u"GROUP.ATTENDANCE_INVALID_MEMBER", GroupsErrorReason::attendanceInvalidMember,
     u"attendanceInvalidMember"},
    {u"GROUP.MEETING_NOT_FOUND", GroupsErrorReason::meetingNotFound, u"meetingNotFound"},
};

}  // namespace

QString toString(GroupsErrorReason reason) {
  return u"GroupsErrorReason."_s + teamsReasonText<GroupsErrorReason>(reason, kOwnReasons);
}

GroupsException::GroupsException(GroupsErrorReason reason, std::optional<QString> message,
                                 std::optional<foundation::HttpException> cause)
    : TeamsException(u"GroupsException", halvoren::toString(reason), std::move(message), std::move(cause)),
      reason_(reason) {}

const GroupsException& GroupsException::unreadableReply() {
  static const GroupsException kUnreadable(GroupsErrorReason::unknown);
  return kUnreadable;
}

GroupsException mapGroupsHttpException(const foundation::HttpException& failure) {
  TeamsFailure<GroupsErrorReason> mapped =
      mapTeamsHttpFailure<GroupsErrorReason>(failure, u"GROUP", kOwnReasons);
  return GroupsException(mapped.reason, std::move(mapped.message), failure);
}

}  // namespace halvoren
