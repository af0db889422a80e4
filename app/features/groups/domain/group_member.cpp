#include "app/features/groups/domain/group_member.h"

#include "app/features/groups/domain/group_person_name.h"

#include "halvoren_api/model/groups_models.h"

namespace halvoren {

GroupMember GroupMember::fromResponse(const api::GroupMemberResponse& reply) {
  GroupMember member;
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

QString GroupMember::displayName() const { return groupPersonDisplayName(firstName, lastName, username); }

}  // namespace halvoren
