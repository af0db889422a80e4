#include "app/features/groups/domain/guest_groups_exception.h"

#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/failure_text.h"
#include "app/core/errors/interceptor_failure.h"

#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

struct GuestCodeReason {
  const char16_t* code;
  GuestGroupsErrorReason reason;
};

constexpr GuestCodeReason kGuestCodeReasons[] = {
    {u"WORKSPACE.NOT_PUBLIC", GuestGroupsErrorReason::notPublic},
    {u"WORKSPACE.NOT_FOUND", GuestGroupsErrorReason::notPublic},
    {u"GROUP.NOT_FOUND", GuestGroupsErrorReason::groupNotFound},
    {u"GROUP.NO_LEADER", GuestGroupsErrorReason::noLeader},
    {u"GROUP.SELF_LEADER", GuestGroupsErrorReason::selfLeader},
    {u"CONSENT.STALE_VERSION", GuestGroupsErrorReason::staleVersion},
    {u"CONSENT.SET_INCOMPLETE", GuestGroupsErrorReason::setIncomplete},
};

// The join request's own limit comes with any status (the server may send it as a 400).
constexpr QStringView kJoinRateLimitCode = u"GROUP_JOIN_REQUEST.RATE_LIMIT";

GuestGroupsErrorReason rateLimitReasonOf(const std::optional<QString>& kind) {
  if (kind == u"pair"_s) return GuestGroupsErrorReason::rateLimitedPair;
  if (kind == u"caller"_s) return GuestGroupsErrorReason::rateLimitedCaller;
  if (kind == u"ip"_s) return GuestGroupsErrorReason::rateLimitedIp;
  return GuestGroupsErrorReason::rateLimited;
}

}  // namespace

QString toString(GuestGroupsErrorReason reason) {
  switch (reason) {
    case GuestGroupsErrorReason::notPublic:
      return u"notPublic"_s;
    case GuestGroupsErrorReason::groupNotFound:
      return u"groupNotFound"_s;
    case GuestGroupsErrorReason::noLeader:
      return u"noLeader"_s;
    case GuestGroupsErrorReason::selfLeader:
      return u"selfLeader"_s;
    case GuestGroupsErrorReason::staleVersion:
      return u"staleVersion"_s;
    case GuestGroupsErrorReason::setIncomplete:
      return u"setIncomplete"_s;
    case GuestGroupsErrorReason::rateLimitedPair:
      return u"rateLimitedPair"_s;
    case GuestGroupsErrorReason::rateLimitedCaller:
      return u"rateLimitedCaller"_s;
    case GuestGroupsErrorReason::rateLimitedIp:
      return u"rateLimitedIp"_s;
    case GuestGroupsErrorReason::rateLimited:
      return u"rateLimited"_s;
    case GuestGroupsErrorReason::unauthorized:
      return u"unauthorized"_s;
    case GuestGroupsErrorReason::unknown:
      return u"unknown"_s;
  }
  return u"unknown"_s;
}

bool isGuestGroupsRateLimit(GuestGroupsErrorReason reason) {
  return reason == GuestGroupsErrorReason::rateLimitedPair ||
         reason == GuestGroupsErrorReason::rateLimitedCaller ||
         reason == GuestGroupsErrorReason::rateLimitedIp || reason == GuestGroupsErrorReason::rateLimited;
}

GuestGroupsException::GuestGroupsException(GuestGroupsErrorReason reason, std::optional<QString> message,
                                           std::optional<foundation::Duration> retryAfter,
                                           std::optional<foundation::HttpException> cause)
    : Error(u"GuestGroupsException(GuestGroupsErrorReason."_s + halvoren::toString(reason) + u", "_s +
            message.value_or(u"null"_s) + u")"_s),
      reason_(reason),
      message_(std::move(message)),
      retryAfter_(retryAfter),
      cause_(std::move(cause)) {}

GuestGroupsException mapGuestGroupsHttpException(const foundation::HttpException& failure) {
  const InterceptorFailure unwrapped =
      unwrapInterceptorFailure(failure, {.rateLimit = true, .permissionDenied = true});
  const foundation::HttpException& mapped = unwrapped.failure;
  const std::optional<QString>& fallback = unwrapped.wrapperMessage;
  const std::optional<foundation::HttpResponse>& reply = mapped.response();
  if (!reply) {
    return GuestGroupsException(GuestGroupsErrorReason::unknown, noReplyMessage(unwrapped), std::nullopt,
                                mapped);
  }
  std::optional<QString> message = extractErrorMessage(*reply);
  if (!message) message = fallback;
  const int status = reply->statusCode.value_or(0);
  if (status == 401)
    return GuestGroupsException(GuestGroupsErrorReason::unauthorized, std::move(message), std::nullopt,
                                mapped);
  const std::optional<QString> code = extractErrorCode(*reply);
  if (status == 429 || (code && *code == kJoinRateLimitCode)) {
    return GuestGroupsException(rateLimitReasonOf(extractErrorPayloadKind(*reply)), std::move(message),
                                retryAfterOf(mapped), mapped);
  }
  if (code) {
    for (const GuestCodeReason& known : kGuestCodeReasons) {
      if (*code == QStringView(known.code))
        return GuestGroupsException(known.reason, std::move(message), std::nullopt, mapped);
    }
  }
  const GuestGroupsErrorReason reason =
      status == 404 ? GuestGroupsErrorReason::notPublic : GuestGroupsErrorReason::unknown;
  return GuestGroupsException(reason, std::move(message), std::nullopt, mapped);
}

}  // namespace halvoren
