#include "app/features/ministries/domain/ministries_directory_exception.h"

#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/failure_text.h"
#include "app/core/errors/interceptor_failure.h"
#include "foundation/http/http_exception.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString toString(MinistriesDirectoryErrorReason reason) {
  switch (reason) {
    case MinistriesDirectoryErrorReason::noWorkspace:
      return u"noWorkspace"_s;
    case MinistriesDirectoryErrorReason::moduleDisabled:
      return u"moduleDisabled"_s;
    case MinistriesDirectoryErrorReason::notInDirectory:
      return u"notInDirectory"_s;
    case MinistriesDirectoryErrorReason::noLeader:
      return u"noLeader"_s;
    case MinistriesDirectoryErrorReason::selfLeader:
      return u"selfLeader"_s;
    case MinistriesDirectoryErrorReason::messageTooShort:
      return u"messageTooShort"_s;
    case MinistriesDirectoryErrorReason::unknown:
      return u"unknown"_s;
  }
  return u"unknown"_s;
}

MinistriesDirectoryException::MinistriesDirectoryException(MinistriesDirectoryErrorReason reason,
                                                           std::optional<QString> message,
                                                           std::exception_ptr cause)
    : Error(u"MinistriesDirectoryException(MinistriesDirectoryErrorReason."_s + halvoren::toString(reason) +
            u", "_s + message.value_or(u"null"_s) + u")"_s),
      reason_(reason),
      detail_(std::move(message)),
      cause_(std::move(cause)) {}

namespace {

MinistriesDirectoryErrorReason reasonOf(const std::optional<QString>& code, std::optional<int> status) {
  if (code) {
    if (*code == u"USER.NO_WORKSPACE"_s) return MinistriesDirectoryErrorReason::noWorkspace;
    if (*code == u"MINISTRY.MODULE_DISABLED"_s) return MinistriesDirectoryErrorReason::moduleDisabled;
    if (*code == u"MINISTRY.NOT_IN_DIRECTORY"_s || *code == u"MINISTRY.NOT_FOUND"_s)
      return MinistriesDirectoryErrorReason::notInDirectory;
    if (*code == u"MINISTRY.NO_LEADER"_s) return MinistriesDirectoryErrorReason::noLeader;
    if (*code == u"MINISTRY.SELF_LEADER"_s) return MinistriesDirectoryErrorReason::selfLeader;
  }
  if (status == 400) return MinistriesDirectoryErrorReason::messageTooShort;
  if (status == 404) return MinistriesDirectoryErrorReason::notInDirectory;
  return MinistriesDirectoryErrorReason::unknown;
}

}  // namespace

MinistriesDirectoryException mapMinistriesDirectoryHttpException(const foundation::HttpException& failure) {
  const InterceptorFailure unwrapped =
      unwrapInterceptorFailure(failure, {.rateLimit = false, .permissionDenied = true});
  const foundation::HttpException& inner = unwrapped.failure;
  auto cause = std::make_exception_ptr(inner);
  const std::optional<foundation::HttpResponse>& reply = inner.response();
  if (!reply) {
    return MinistriesDirectoryException(MinistriesDirectoryErrorReason::unknown, noReplyMessage(unwrapped),
                                        cause);
  }
  std::optional<QString> message = extractErrorMessage(*reply);
  if (!message) message = unwrapped.wrapperMessage;
  return MinistriesDirectoryException(reasonOf(extractErrorCode(*reply), reply->statusCode),
                                      std::move(message), cause);
}

}  // namespace halvoren
