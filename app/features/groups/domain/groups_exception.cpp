#include "app/features/groups/domain/groups_exception.h"

#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/failure_text.h"

#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

struct CodeReason {
  const char16_t* code;
  GroupsErrorReason reason;
};

constexpr CodeReason kCodeReasons[] = {
    {u"GROUP.MODULE_DISABLED", GroupsErrorReason::moduleDisabled},
    {u"GROUP.NOT_FOUND", GroupsErrorReason::notFound},
    {u"GROUP.LAST_LEADER", GroupsErrorReason::lastLeader},
    {u"GROUP.CHAT_NO_OWNER", GroupsErrorReason::chatNoOwner},
    {u"GROUP.MEMBER_NOT_IN_WORKSPACE", GroupsErrorReason::memberNotInWorkspace},
    {u"GROUP.CHAT_ALREADY_BOUND", GroupsErrorReason::chatAlreadyBound},
    {u"GROUP.CHAT_BIND_FORBIDDEN", GroupsErrorReason::chatBindForbidden},
    {u"GROUP.CHAT_BIND_OUTSIDER", GroupsErrorReason::chatBindOutsider},
    {u"GROUP.CHAT_NOT_FOUND", GroupsErrorReason::chatNotFound},
    {u"GROUP.CHAT_NOT_READY", GroupsErrorReason::chatNotReady},
    {u"GROUP.NO_CHAT", GroupsErrorReason::noChat},
    {u"GROUP.MEMBER_IS_LEADER", GroupsErrorReason::memberIsLeader},
    {u"GROUP.ATTENDANCE_DISABLED", GroupsErrorReason::attendanceDisabled},
    {u"GROUP.ATTENDANCE_INVALID_MEMBER", GroupsErrorReason::attendanceInvalidMember},
    {u"GROUP.MEETING_NOT_FOUND", GroupsErrorReason::meetingNotFound},
    {u"MESSENGER.LAST_OWNER", GroupsErrorReason::lastOwner},
    {u"CHAT.PARTICIPANT_NOT_ELIGIBLE", GroupsErrorReason::participantNotEligible},
};

QString reasonName(GroupsErrorReason reason) {
  switch (reason) {
    case GroupsErrorReason::unknown:
      return u"unknown"_s;
    case GroupsErrorReason::unauthorized:
      return u"unauthorized"_s;
    case GroupsErrorReason::moduleDisabled:
      return u"moduleDisabled"_s;
    case GroupsErrorReason::notFound:
      return u"notFound"_s;
    case GroupsErrorReason::lastLeader:
      return u"lastLeader"_s;
    case GroupsErrorReason::chatNoOwner:
      return u"chatNoOwner"_s;
    case GroupsErrorReason::memberNotInWorkspace:
      return u"memberNotInWorkspace"_s;
    case GroupsErrorReason::chatAlreadyBound:
      return u"chatAlreadyBound"_s;
    case GroupsErrorReason::chatBindForbidden:
      return u"chatBindForbidden"_s;
    case GroupsErrorReason::chatBindOutsider:
      return u"chatBindOutsider"_s;
    case GroupsErrorReason::chatNotFound:
      return u"chatNotFound"_s;
    case GroupsErrorReason::chatNotReady:
      return u"chatNotReady"_s;
    case GroupsErrorReason::noChat:
      return u"noChat"_s;
    case GroupsErrorReason::memberIsLeader:
      return u"memberIsLeader"_s;
    case GroupsErrorReason::attendanceDisabled:
      return u"attendanceDisabled"_s;
    case GroupsErrorReason::attendanceInvalidMember:
      return u"attendanceInvalidMember"_s;
    case GroupsErrorReason::meetingNotFound:
      return u"meetingNotFound"_s;
    case GroupsErrorReason::lastOwner:
      return u"lastOwner"_s;
    case GroupsErrorReason::participantNotEligible:
      return u"participantNotEligible"_s;
    case GroupsErrorReason::forbidden:
      return u"forbidden"_s;
    case GroupsErrorReason::rateLimited:
      return u"rateLimited"_s;
  }
  return u"unknown"_s;
}

}  // namespace

QString toString(GroupsErrorReason reason) { return u"GroupsErrorReason."_s + reasonName(reason); }

GroupsException::GroupsException(GroupsErrorReason reason, std::optional<QString> message,
                                 std::optional<foundation::HttpException> cause)
    : Error(u"GroupsException("_s + halvoren::toString(reason) + u"): "_s + message.value_or(QString())),
      reason_(reason),
      message_(std::move(message)),
      cause_(std::move(cause)) {}

const GroupsException& GroupsException::unreadableReply() {
  static const GroupsException kUnreadable(GroupsErrorReason::unknown);
  return kUnreadable;
}

GroupsException mapGroupsHttpException(const foundation::HttpException& failure) {
  if (!failure.response()) {
    return GroupsException(GroupsErrorReason::unknown, noReplyMessage(unwrapInterceptorFailure(failure)),
                           failure);
  }
  const foundation::HttpResponse& reply = *failure.response();
  std::optional<QString> message = extractErrorMessage(reply);
  const int status = reply.statusCode.value_or(0);
  if (status == 401) return GroupsException(GroupsErrorReason::unauthorized, std::move(message), failure);
  if (const std::optional<QString> code = extractErrorCode(reply)) {
    for (const CodeReason& known : kCodeReasons) {
      if (*code == QStringView(known.code)) return GroupsException(known.reason, std::move(message), failure);
    }
  }
  GroupsErrorReason reason = GroupsErrorReason::unknown;
  if (status == 429)
    reason = GroupsErrorReason::rateLimited;
  else if (status == 403)
    reason = GroupsErrorReason::forbidden;
  else if (status == 404)
    reason = GroupsErrorReason::notFound;
  return GroupsException(reason, std::move(message), failure);
}

}  // namespace halvoren
