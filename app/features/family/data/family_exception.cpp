#include "app/features/family/data/family_exception.h"

#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/failure_text.h"
#include "app/core/errors/interceptor_failure.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString toString(FamilyErrorReason reason) {
  switch (reason) {
    case FamilyErrorReason::unauthorized:
      return u"FamilyErrorReason.unauthorized"_s;
    case FamilyErrorReason::noWorkspace:
      return u"FamilyErrorReason.noWorkspace"_s;
    case FamilyErrorReason::notEditable:
      return u"FamilyErrorReason.notEditable"_s;
    case FamilyErrorReason::unknown:
      break;
  }
  return u"FamilyErrorReason.unknown"_s;
}

FamilyException::FamilyException(FamilyErrorReason reason, std::optional<QString> message,
                                 std::optional<foundation::HttpException> cause)
    : Error(u"FamilyException("_s + toString(reason) + u"): "_s + message.value_or(QString())),
      reason_(reason),
      message_(std::move(message)),
      cause_(std::move(cause)) {}

FamilyException FamilyException::fromHttp(const foundation::HttpException& failure) {
  if (!failure.response()) {
    return FamilyException(FamilyErrorReason::unknown, noReplyMessage(unwrapInterceptorFailure(failure)),
                           failure);
  }
  const foundation::HttpResponse& reply = *failure.response();
  const std::optional<QString> message = extractErrorMessage(reply);
  if (reply.statusCode == 401) return FamilyException(FamilyErrorReason::unauthorized, message, failure);
  const QString code = extractErrorCode(reply).value_or(QString());
  if (code == u"WORKSPACE.NOT_SELECTED" || code == u"USER.NO_WORKSPACE")
    return FamilyException(FamilyErrorReason::noWorkspace, message, failure);
  if (code == u"PEOPLE.CHILD_NOT_EDITABLE")
    return FamilyException(FamilyErrorReason::notEditable, message, failure);
  return FamilyException(FamilyErrorReason::unknown, message, failure);
}

}  // namespace halvoren
