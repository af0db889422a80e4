#include "app/features/membership/domain/membership_exception.h"

namespace halvoren {
namespace {

QString describe(MembershipErrorReason reason, const std::optional<QString>& message) {
  return QStringLiteral("MembershipException(") + toString(reason) + QStringLiteral("): ") +
         message.value_or(QString());
}

}  // namespace

QString toString(MembershipErrorReason reason) {
  switch (reason) {
    case MembershipErrorReason::ownerImmutable:
      return QStringLiteral("MembershipErrorReason.ownerImmutable");
    case MembershipErrorReason::invalidStatus:
      return QStringLiteral("MembershipErrorReason.invalidStatus");
    case MembershipErrorReason::permissionDenied:
      return QStringLiteral("MembershipErrorReason.permissionDenied");
    case MembershipErrorReason::unauthorized:
      return QStringLiteral("MembershipErrorReason.unauthorized");
    case MembershipErrorReason::unknown:
      break;
  }
  return QStringLiteral("MembershipErrorReason.unknown");
}

MembershipErrorReason membershipReasonFor(const std::optional<QString>& code, std::optional<int> status) {
  if (code == QStringLiteral("WORKSPACE.OWNER_STATUS_IMMUTABLE"))
    return MembershipErrorReason::ownerImmutable;
  if (code == QStringLiteral("WORKSPACE.INVALID_MEMBERSHIP_STATUS"))
    return MembershipErrorReason::invalidStatus;
  if (code == QStringLiteral("WORKSPACE.PERMISSION_DENIED")) return MembershipErrorReason::permissionDenied;
  if (status == 401) return MembershipErrorReason::unauthorized;
  return MembershipErrorReason::unknown;
}

MembershipException::MembershipException(MembershipErrorReason reason, std::optional<QString> message,
                                         bool noReply)
    : Error(describe(reason, message)),
      reason_(reason),
      serverMessage_(std::move(message)),
      noReply_(noReply) {}

QString MembershipException::toString() const { return describe(reason_, serverMessage_); }

}  // namespace halvoren
