#include "app/features/contacts/data/contact_intro_exception.h"

#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/failure_text.h"
#include "app/core/errors/interceptor_failure.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString toString(ContactIntroErrorReason reason) {
  const auto name = [reason]() -> QString {
    switch (reason) {
      case ContactIntroErrorReason::self:
        return u"self"_s;
      case ContactIntroErrorReason::peerNotFound:
        return u"peerNotFound"_s;
      case ContactIntroErrorReason::staleVersion:
        return u"staleVersion"_s;
      case ContactIntroErrorReason::noWorkspace:
        return u"noWorkspace"_s;
      case ContactIntroErrorReason::notFound:
        return u"notFound"_s;
      case ContactIntroErrorReason::notPending:
        return u"notPending"_s;
      case ContactIntroErrorReason::rateLimitedPair:
        return u"rateLimitedPair"_s;
      case ContactIntroErrorReason::rateLimitedCaller:
        return u"rateLimitedCaller"_s;
      case ContactIntroErrorReason::rateLimitedTarget:
        return u"rateLimitedTarget"_s;
      case ContactIntroErrorReason::rateLimitedProbe:
        return u"rateLimitedProbe"_s;
      case ContactIntroErrorReason::rateLimitedIp:
        return u"rateLimitedIp"_s;
      case ContactIntroErrorReason::rateLimited:
        return u"rateLimited"_s;
      case ContactIntroErrorReason::unauthorized:
        return u"unauthorized"_s;
      case ContactIntroErrorReason::unknown:
        break;
    }
    return u"unknown"_s;
  };
  return u"ContactIntroErrorReason."_s + name();
}

ContactIntroErrorReason contactIntroRateLimitReason(const std::optional<QString>& kind) {
  if (!kind) return ContactIntroErrorReason::rateLimited;
  if (*kind == u"pair") return ContactIntroErrorReason::rateLimitedPair;
  if (*kind == u"caller") return ContactIntroErrorReason::rateLimitedCaller;
  if (*kind == u"target") return ContactIntroErrorReason::rateLimitedTarget;
  if (*kind == u"probe") return ContactIntroErrorReason::rateLimitedProbe;
  if (*kind == u"ip") return ContactIntroErrorReason::rateLimitedIp;
  return ContactIntroErrorReason::rateLimited;
}

ContactIntroException::ContactIntroException(ContactIntroErrorReason reason, std::optional<QString> message,
                                             std::optional<foundation::Duration> retryAfter,
                                             std::optional<foundation::HttpException> cause)
    : Error(u"ContactIntroException("_s + halvoren::toString(reason) + u", "_s + message.value_or(u"null"_s) +
            u')'),
      reason_(reason),
      message_(std::move(message)),
      retryAfter_(retryAfter),
      cause_(std::move(cause)) {}

ContactIntroException ContactIntroException::fromHttp(const foundation::HttpException& error) {
  const InterceptorFailure unwrapped =
      unwrapInterceptorFailure(error, {.rateLimit = true, .permissionDenied = true});
  const foundation::HttpException& failure = unwrapped.failure;
  if (!failure.response()) {
    return ContactIntroException(ContactIntroErrorReason::unknown, noReplyMessage(unwrapped), std::nullopt,
                                 failure);
  }
  const foundation::HttpResponse& reply = *failure.response();
  std::optional<QString> message = extractErrorMessage(reply);
  if (!message) message = unwrapped.wrapperMessage;
  if (reply.statusCode == 401)
    return ContactIntroException(ContactIntroErrorReason::unauthorized, message, std::nullopt, failure);
  const QString code = extractErrorCode(reply).value_or(QString());
  if (reply.statusCode == 429 || code == u"INTRO.RATE_LIMIT") {
    return ContactIntroException(contactIntroRateLimitReason(extractErrorPayloadKind(reply)), message,
                                 retryAfterOf(failure), failure);
  }
  ContactIntroErrorReason reason = ContactIntroErrorReason::unknown;
  if (code == u"INTRO.SELF")
    reason = ContactIntroErrorReason::self;
  else if (code == u"PEER.NOT_FOUND")
    reason = ContactIntroErrorReason::peerNotFound;
  else if (code == u"CONSENT.STALE_VERSION")
    reason = ContactIntroErrorReason::staleVersion;
  else if (code == u"USER.NO_WORKSPACE")
    reason = ContactIntroErrorReason::noWorkspace;
  else if (code == u"INTRO.NOT_FOUND")
    reason = ContactIntroErrorReason::notFound;
  else if (code == u"INTRO.NOT_PENDING")
    reason = ContactIntroErrorReason::notPending;
  return ContactIntroException(reason, message, std::nullopt, failure);
}

}  // namespace halvoren
