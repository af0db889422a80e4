#include "app/features/family/data/family_exception.h"

#include "app/core/errors/envelope_readers.h"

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

FamilyException::FamilyException(FamilyErrorReason reason, std::optional<QString> message)
    : Error(u"FamilyException("_s + toString(reason) + u"): "_s + message.value_or(QString())),
      reason_(reason),
      message_(std::move(message)) {}

FamilyException FamilyException::fromHttp(const foundation::HttpException& failure) {
  if (!failure.response()) return FamilyException(FamilyErrorReason::unknown, failure.message());
  const foundation::HttpResponse& reply = *failure.response();
  const std::optional<QString> message = extractErrorMessage(reply);
  if (reply.statusCode == 401) return FamilyException(FamilyErrorReason::unauthorized, message);
  const QString code = extractErrorCode(reply).value_or(QString());
  if (code == u"WORKSPACE.NOT_SELECTED" || code == u"USER.NO_WORKSPACE")
    return FamilyException(FamilyErrorReason::noWorkspace, message);
  if (code == u"PEOPLE.CHILD_NOT_EDITABLE") return FamilyException(FamilyErrorReason::notEditable, message);
  return FamilyException(FamilyErrorReason::unknown, message);
}

}  // namespace halvoren
