#include "app/features/membership/domain/membership_status.h"

namespace halvoren {

using api::MembershipStatus;

bool isGuestMembershipStatus(const std::optional<QString>& status) {
  return status == QStringLiteral("GUEST") || status == QStringLiteral("EXTERNAL_GUEST");
}

QList<MembershipStatus> nonGuestMembershipStatuses() {
  return {MembershipStatus::ORG_ADMIN, MembershipStatus::ORG_STAFF, MembershipStatus::MEMBER,
          MembershipStatus::ATTENDEE, MembershipStatus::PARTICIPANT};
}

QList<MembershipStatus> statusesForFilter(MembershipFilter filter) {
  switch (filter) {
    case MembershipFilter::all:
      return {};
    case MembershipFilter::members:
      return nonGuestMembershipStatuses();
    case MembershipFilter::guests:
      return {MembershipStatus::GUEST, MembershipStatus::EXTERNAL_GUEST};
  }
  return {};
}

MembershipBadgeCategory badgeCategoryFor(const QString& status) {
  if (isGuestMembershipStatus(status)) return MembershipBadgeCategory::guest;
  if (status == QStringLiteral("ORG_ADMIN") || status == QStringLiteral("ORG_STAFF"))
    return MembershipBadgeCategory::staff;
  return MembershipBadgeCategory::member;
}

}  // namespace halvoren
