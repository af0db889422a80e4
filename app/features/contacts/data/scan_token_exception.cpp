#include "app/features/contacts/data/scan_token_exception.h"

#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/failure_text.h"
#include "app/core/errors/interceptor_failure.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

ScanTokenErrorReason rateLimitReason(const std::optional<QString>& kind) {
  if (kind == u"pair") return ScanTokenErrorReason::rateLimitedPair;
  if (kind == u"caller") return ScanTokenErrorReason::rateLimitedCaller;
  if (kind == u"target") return ScanTokenErrorReason::rateLimitedTarget;
  if (kind == u"ip") return ScanTokenErrorReason::rateLimitedIp;
  return ScanTokenErrorReason::rateLimited;
}

ScanTokenErrorReason reasonOfCode(const QString& code) {
  static const std::pair<const char16_t*, ScanTokenErrorReason> table[] = {
      {u"SCAN.TOKEN_INVALID", ScanTokenErrorReason::tokenInvalid},
      {u"SCAN.TOKEN_EXPIRED", ScanTokenErrorReason::tokenExpired},
      {u"SCAN.TOKEN_USED", ScanTokenErrorReason::tokenUsed},
      {u"SCAN.SELF", ScanTokenErrorReason::self},
      {u"SCAN.NOT_SCANNED", ScanTokenErrorReason::notScanned},
      {u"USER.NOT_FOUND", ScanTokenErrorReason::userNotFound},
      {u"PEER.NOT_FOUND", ScanTokenErrorReason::peerNotFound},
      {u"CONSENT.STALE_VERSION", ScanTokenErrorReason::staleVersion},
      {u"CONSENT.SET_INCOMPLETE", ScanTokenErrorReason::setIncomplete},
      {u"USER.NO_WORKSPACE", ScanTokenErrorReason::noWorkspace},
  };
  for (const auto& [text, reason] : table) {
    if (code == QStringView(text)) return reason;
  }
  return ScanTokenErrorReason::unknown;
}

}  // namespace

ScanTokenException::ScanTokenException(ScanTokenErrorReason reason, std::optional<QString> message,
                                       std::optional<foundation::Duration> retryAfter,
                                       std::optional<foundation::HttpException> cause)
    : Error(u"ScanTokenException("_s + halvoren::toString(reason) + u", "_s + message.value_or(u"null"_s) +
            u")"_s),
      reason_(reason),
      message_(std::move(message)),
      retryAfter_(retryAfter),
      cause_(std::move(cause)) {}

ScanTokenException ScanTokenException::fromHttp(const foundation::HttpException& error) {
  const InterceptorFailure unwrapped =
      unwrapInterceptorFailure(error, {.rateLimit = true, .permissionDenied = true});
  const foundation::HttpException& failure = unwrapped.failure;
  if (!failure.response()) {
    return ScanTokenException(ScanTokenErrorReason::unknown, noReplyMessage(unwrapped), std::nullopt,
                              failure);
  }
  const foundation::HttpResponse& reply = *failure.response();
  const QString code = extractErrorCode(reply).value_or(QString());
  std::optional<QString> message = extractErrorMessage(reply);
  if (!message) message = unwrapped.wrapperMessage;
  if (reply.statusCode == 401) {
    return ScanTokenException(ScanTokenErrorReason::unauthorized, message, std::nullopt, failure);
  }
  if (reply.statusCode == 429 || code == u"QR_PEER.RATE_LIMIT" || code == u"SCAN_JOIN.RATE_LIMIT") {
    return ScanTokenException(rateLimitReason(extractErrorPayloadKind(reply)), message, retryAfterOf(failure),
                              failure);
  }
  return ScanTokenException(reasonOfCode(code), message, std::nullopt, failure);
}

}  // namespace halvoren
