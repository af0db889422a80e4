#include "app/features/ministries/domain/ministry_people.h"

#include "app/features/groups/domain/group_person_name.h"

#include "halvoren_api/model/ministries_models.h"

#include <QtCore/QStringList>

namespace halvoren {

using namespace Qt::StringLiterals;

MinistryMember MinistryMember::fromResponse(const api::MinistryMemberResponse& reply) {
  MinistryMember member;
  member.userId = reply.userId;
  member.isLeader = reply.isLeader;
  member.isExternalGuest = reply.origin == u"EXTERNAL_GUEST";
  member.membershipStatus = reply.membershipStatus;
  member.firstName = reply.firstName;
  member.lastName = reply.lastName;
  member.username = reply.username;
  member.avatarUrl = reply.avatarUrl;
  return member;
}

QString MinistryMember::displayName() const { return groupPersonDisplayName(firstName, lastName, username); }

MinistryResponsible MinistryResponsible::fromResponse(const api::MinistryResponsibleProfileResponse& reply) {
  MinistryResponsible responsible;
  responsible.userId = reply.userId;
  responsible.firstName = reply.firstName;
  responsible.lastName = reply.lastName;
  responsible.username = reply.username;
  responsible.avatarUrl = reply.avatarUrl;
  return responsible;
}

QString MinistryResponsible::displayName() const {
  return groupPersonDisplayName(firstName, lastName, username);
}

MinistryMemberCandidate MinistryMemberCandidate::fromResponse(
    const api::MinistryMemberCandidateResponse& reply) {
  MinistryMemberCandidate candidate;
  candidate.userId = reply.userId;
  candidate.firstName = reply.firstName;
  candidate.lastName = reply.lastName;
  candidate.avatarUrl = reply.avatarUrl;
  candidate.displayTitle = reply.displayTitle;
  candidate.membershipStatus = reply.membershipStatus;
  return candidate;
}

QString MinistryMemberCandidate::displayName() const {
  QStringList parts;
  if (!firstName.trimmed().isEmpty()) parts.append(firstName);
  if (lastName && !lastName->trimmed().isEmpty()) parts.append(*lastName);
  return parts.join(QLatin1Char(' '));
}

}  // namespace halvoren
