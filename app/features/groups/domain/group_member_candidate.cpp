#include "app/features/groups/domain/group_member_candidate.h"

#include "halvoren_api/model/groups_models.h"

#include <QtCore/QStringList>

namespace halvoren {

GroupMemberCandidate GroupMemberCandidate::fromResponse(const api::GroupMemberCandidateResponse& reply) {
  GroupMemberCandidate candidate;
  candidate.userId = reply.userId;
  candidate.firstName = reply.firstName;
  candidate.lastName = reply.lastName;
  candidate.avatarUrl = reply.avatarUrl;
  candidate.displayTitle = reply.displayTitle;
  candidate.membershipStatus = reply.membershipStatus;
  return candidate;
}

QString GroupMemberCandidate::displayName() const {
  QStringList parts;
  if (!firstName.trimmed().isEmpty()) parts.append(firstName);
  if (lastName && !lastName->trimmed().isEmpty()) parts.append(*lastName);
  return parts.join(QLatin1Char(' '));
}

}  // namespace halvoren
