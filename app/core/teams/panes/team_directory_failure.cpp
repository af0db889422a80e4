#include "app/core/teams/panes/team_directory_failure.h"

#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/failure_text.h"
#include "app/core/errors/interceptor_failure.h"
#include "foundation/http/http_exception.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString toString(TeamDirectoryFailureKind kind) {
  switch (kind) {
    case TeamDirectoryFailureKind::noWorkspace:
      return u"noWorkspace"_s;
    case TeamDirectoryFailureKind::moduleDisabled:
      return u"moduleDisabled"_s;
    case TeamDirectoryFailureKind::notInDirectory:
      return u"notInDirectory"_s;
    case TeamDirectoryFailureKind::noLeader:
      return u"noLeader"_s;
    case TeamDirectoryFailureKind::selfLeader:
      return u"selfLeader"_s;
    case TeamDirectoryFailureKind::messageTooShort:
      return u"messageTooShort"_s;
    case TeamDirectoryFailureKind::unknown:
      break;
  }
  return u"unknown"_s;
}

namespace {

TeamDirectoryFailureKind kindOf(const std::optional<QString>& code, std::optional<int> status,
                                QStringView prefix) {
  if (code) {
    const QString own = prefix.toString() + u'.';
    const auto is = [&](const QString& tail) { return *code == own + tail; };
    if (*code == u"USER.NO_WORKSPACE"_s) return TeamDirectoryFailureKind::noWorkspace;
    if (is(u"MODULE_DISABLED"_s)) return TeamDirectoryFailureKind::moduleDisabled;
    if (is(u"NOT_IN_DIRECTORY"_s) || is(u"NOT_FOUND"_s)) return TeamDirectoryFailureKind::notInDirectory;
    if (is(u"NO_LEADER"_s)) return TeamDirectoryFailureKind::noLeader;
    if (is(u"SELF_LEADER"_s)) return TeamDirectoryFailureKind::selfLeader;
  }
  if (status == 400) return TeamDirectoryFailureKind::messageTooShort;
  if (status == 404) return TeamDirectoryFailureKind::notInDirectory;
  return TeamDirectoryFailureKind::unknown;
}

}  // namespace

TeamDirectoryFailure readTeamDirectoryFailure(const foundation::HttpException& failure,
                                              QStringView codePrefix) {
  const InterceptorFailure unwrapped =
      unwrapInterceptorFailure(failure, {.rateLimit = false, .permissionDenied = true});
  const foundation::HttpException& inner = unwrapped.failure;
  TeamDirectoryFailure read{.cause = std::make_exception_ptr(inner)};
  const std::optional<foundation::HttpResponse>& reply = inner.response();
  if (!reply) {
    read.message = noReplyMessage(unwrapped);
    return read;
  }
  read.message = extractErrorMessage(*reply);
  if (!read.message) read.message = unwrapped.wrapperMessage;
  read.kind = kindOf(extractErrorCode(*reply), reply->statusCode, codePrefix);
  return read;
}

TeamDirectoryError::TeamDirectoryError(QStringView type, QStringView reasonType, const QString& reason,
                                       std::optional<QString> message, std::exception_ptr cause)
    : Error(type.toString() + u'(' + reasonType.toString() + u'.' + reason + u", "_s +
            message.value_or(u"null"_s) + u')'),
      detail_(std::move(message)),
      cause_(std::move(cause)) {}

}  // namespace halvoren
