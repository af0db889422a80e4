#include "app/core/teams/form/teams_error_reason.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString teamsReasonName(TeamsErrorReason reason) {
  switch (reason) {
    case TeamsErrorReason::unauthorized:
      return u"unauthorized"_s;
    case TeamsErrorReason::moduleDisabled:
      return u"moduleDisabled"_s;
    case TeamsErrorReason::notFound:
      return u"notFound"_s;
    case TeamsErrorReason::lastLeader:
      return u"lastLeader"_s;
    case TeamsErrorReason::chatNoOwner:
      return u"chatNoOwner"_s;
    case TeamsErrorReason::memberNotInWorkspace:
      return u"memberNotInWorkspace"_s;
    case TeamsErrorReason::chatAlreadyBound:
      return u"chatAlreadyBound"_s;
    case TeamsErrorReason::chatBindForbidden:
      return u"chatBindForbidden"_s;
    case TeamsErrorReason::chatBindOutsider:
      return u"chatBindOutsider"_s;
    case TeamsErrorReason::chatNotFound:
      return u"chatNotFound"_s;
    case TeamsErrorReason::chatNotReady:
      return u"chatNotReady"_s;
    case TeamsErrorReason::noChat:
      return u"noChat"_s;
    case TeamsErrorReason::memberIsLeader:
      return u"memberIsLeader"_s;
    case TeamsErrorReason::lastOwner:
      return u"lastOwner"_s;
    case TeamsErrorReason::participantNotEligible:
      return u"participantNotEligible"_s;
    case TeamsErrorReason::forbidden:
      return u"forbidden"_s;
    case TeamsErrorReason::rateLimited:
      return u"rateLimited"_s;
    case TeamsErrorReason::unknown:
      break;
  }
  return u"unknown"_s;
}

std::optional<QString> teamsReasonCode(TeamsErrorReason reason, QStringView prefix) {
  const auto own = [prefix](QStringView suffix) { return prefix.toString() + u'.' + suffix.toString(); };
  switch (reason) {
    case TeamsErrorReason::moduleDisabled:
      return own(u"MODULE_DISABLED");
    case TeamsErrorReason::notFound:
      return own(u"NOT_FOUND");
    case TeamsErrorReason::lastLeader:
      return own(u"LAST_LEADER");
    case TeamsErrorReason::chatNoOwner:
      return own(u"CHAT_NO_OWNER");
    case TeamsErrorReason::memberNotInWorkspace:
      return own(u"MEMBER_NOT_IN_WORKSPACE");
    case TeamsErrorReason::chatAlreadyBound:
      return own(u"CHAT_ALREADY_BOUND");
    case TeamsErrorReason::chatBindForbidden:
      return own(u"CHAT_BIND_FORBIDDEN");
    case TeamsErrorReason::chatBindOutsider:
      return own(u"CHAT_BIND_OUTSIDER");
    case TeamsErrorReason::chatNotFound:
      return own(u"CHAT_NOT_FOUND");
    case TeamsErrorReason::chatNotReady:
      return own(u"CHAT_NOT_READY");
    case TeamsErrorReason::noChat:
      return own(u"NO_CHAT");
    case TeamsErrorReason::memberIsLeader:
      return own(u"MEMBER_IS_LEADER");
    case TeamsErrorReason::lastOwner:
      return u"MESSENGER.LAST_OWNER"_s;
    case TeamsErrorReason::participantNotEligible:
      return u"CHAT.PARTICIPANT_NOT_ELIGIBLE"_s;
    case TeamsErrorReason::unknown:
    case TeamsErrorReason::unauthorized:
    case TeamsErrorReason::forbidden:
    case TeamsErrorReason::rateLimited:
      break;
  }
  return std::nullopt;
}

}  // namespace halvoren
