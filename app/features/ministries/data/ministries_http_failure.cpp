#include "app/features/ministries/data/ministries_http_failure.h"

#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/failure_text.h"

#include <utility>

namespace halvoren {

namespace {

struct CodeReason {
  const char16_t* code;
  MinistriesErrorReason reason;
};

constexpr CodeReason kCodeReasons[] = {
    {u"MINISTRY.MODULE_DISABLED", MinistriesErrorReason::moduleDisabled},
    {u"MINISTRY.NOT_FOUND", MinistriesErrorReason::notFound},
    {u"MINISTRY.LAST_LEADER", MinistriesErrorReason::lastLeader},
    {u"MINISTRY.CHAT_NO_OWNER", MinistriesErrorReason::chatNoOwner},
    {u"MINISTRY.MEMBER_NOT_IN_WORKSPACE", MinistriesErrorReason::memberNotInWorkspace},
    {u"MINISTRY.CHAT_ALREADY_BOUND", MinistriesErrorReason::chatAlreadyBound},
    {u"MINISTRY.CHAT_BIND_FORBIDDEN", MinistriesErrorReason::chatBindForbidden},
    {u"MINISTRY.CHAT_BIND_OUTSIDER", MinistriesErrorReason::chatBindOutsider},
    {u"MINISTRY.CHAT_NOT_FOUND", MinistriesErrorReason::chatNotFound},
    {u"MINISTRY.CHAT_NOT_READY", MinistriesErrorReason::chatNotReady},
    {u"MINISTRY.NO_CHAT", MinistriesErrorReason::noChat},
    {u"MINISTRY.MEMBER_IS_LEADER", MinistriesErrorReason::memberIsLeader},
    {u"MESSENGER.LAST_OWNER", MinistriesErrorReason::lastOwner},
    {u"CHAT.PARTICIPANT_NOT_ELIGIBLE", MinistriesErrorReason::participantNotEligible},
    {u"MINISTRY.PARENT_CYCLE", MinistriesErrorReason::parentCycle},
    {u"MINISTRY.TREE_TOO_DEEP", MinistriesErrorReason::treeTooDeep},
    {u"MINISTRY.PARENT_ARCHIVED", MinistriesErrorReason::parentArchived},
    {u"MINISTRY.PARENT_NOT_FOUND", MinistriesErrorReason::parentNotFound},
    {u"MINISTRY.PARENT_SELF", MinistriesErrorReason::parentSelf},
};

}  // namespace

MinistriesException mapMinistriesHttpFailure(const foundation::HttpException& failure) {
  if (!failure.response()) {
    return MinistriesException(MinistriesErrorReason::unknown,
                               noReplyMessage(unwrapInterceptorFailure(failure)));
  }
  const foundation::HttpResponse& reply = *failure.response();
  std::optional<QString> message = extractErrorMessage(reply);
  const int status = reply.statusCode.value_or(0);
  if (status == 401) return MinistriesException(MinistriesErrorReason::unauthorized, std::move(message));
  if (const std::optional<QString> code = extractErrorCode(reply)) {
    for (const CodeReason& known : kCodeReasons) {
      if (*code == QStringView(known.code)) return MinistriesException(known.reason, std::move(message));
    }
  }
  MinistriesErrorReason reason = MinistriesErrorReason::unknown;
  if (status == 403)
    reason = MinistriesErrorReason::forbidden;
  else if (status == 404)
    reason = MinistriesErrorReason::notFound;
  else if (status == 429)
    reason = MinistriesErrorReason::rateLimited;
  return MinistriesException(reason, std::move(message));
}

}  // namespace halvoren
