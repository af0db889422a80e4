#include "app/features/groups/domain/groups_directory_exception.h"

#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/failure_text.h"
#include "app/core/errors/interceptor_failure.h"
#include "foundation/http/http_exception.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString toString(GroupsDirectoryErrorReason reason) {
  switch (reason) {
    case GroupsDirectoryErrorReason::noWorkspace:
      return u"noWorkspace"_s;
    case GroupsDirectoryErrorReason::moduleDisabled:
      return u"moduleDisabled"_s;
    case GroupsDirectoryErrorReason::showcaseUnavailable:
      return u"showcaseUnavailable"_s;
    case GroupsDirectoryErrorReason::notInDirectory:
      return u"notInDirectory"_s;
    case GroupsDirectoryErrorReason::noLeader:
      return u"noLeader"_s;
    case GroupsDirectoryErrorReason::selfLeader:
      return u"selfLeader"_s;
    case GroupsDirectoryErrorReason::messageTooShort:
      return u"messageTooShort"_s;
    case GroupsDirectoryErrorReason::unknown:
      return u"unknown"_s;
  }
  return u"unknown"_s;
}

GroupsDirectoryException::GroupsDirectoryException(GroupsDirectoryErrorReason reason,
                                                   std::optional<QString> message, std::exception_ptr cause)
    : Error(u"GroupsDirectoryException(GroupsDirectoryErrorReason."_s + halvoren::toString(reason) + u", "_s +
            message.value_or(u"null"_s) + u")"_s),
      reason_(reason),
      detail_(std::move(message)),
      cause_(std::move(cause)) {}

namespace {

GroupsDirectoryErrorReason reasonOf(const std::optional<QString>& code, int status) {
  if (code == u"USER.NO_WORKSPACE"_s) return GroupsDirectoryErrorReason::noWorkspace;
  if (code == u"GROUP.MODULE_DISABLED"_s) return GroupsDirectoryErrorReason::moduleDisabled;
  if (code == u"GROUP.NOT_IN_DIRECTORY"_s || code == u"GROUP.NOT_FOUND"_s)
    return GroupsDirectoryErrorReason::notInDirectory;
  if (code == u"GROUP.NO_LEADER"_s) return GroupsDirectoryErrorReason::noLeader;
  if (code == u"GROUP.SELF_LEADER"_s) return GroupsDirectoryErrorReason::selfLeader;
  if (status == 400) return GroupsDirectoryErrorReason::messageTooShort;
  if (status == 404) return GroupsDirectoryErrorReason::notInDirectory;
  return GroupsDirectoryErrorReason::unknown;
}

}  // namespace

GroupsDirectoryException mapGroupsDirectoryHttpException(const foundation::HttpException& failure) {
  const InterceptorFailure unwrapped =
      unwrapInterceptorFailure(failure, {.rateLimit = false, .permissionDenied = true});
  const foundation::HttpException& mapped = unwrapped.failure;
  const std::optional<QString>& fallback = unwrapped.wrapperMessage;
  auto cause = std::make_exception_ptr(mapped);
  const std::optional<foundation::HttpResponse>& reply = mapped.response();
  if (!reply) {
    return GroupsDirectoryException(GroupsDirectoryErrorReason::unknown, noReplyMessage(unwrapped), cause);
  }
  std::optional<QString> message = extractErrorMessage(*reply);
  if (!message) message = fallback;
  return GroupsDirectoryException(reasonOf(extractErrorCode(*reply), reply->statusCode.value_or(0)),
                                  std::move(message), cause);
}

}  // namespace halvoren
