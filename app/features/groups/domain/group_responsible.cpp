#include "app/features/groups/domain/group_responsible.h"

#include "app/features/groups/domain/group_person_name.h"

#include "halvoren_api/model/groups_models.h"

namespace halvoren {

GroupResponsible GroupResponsible::fromResponse(const api::GroupResponsibleProfileResponse& reply) {
  GroupResponsible responsible;
  responsible.userId = reply.userId;
  responsible.firstName = reply.firstName;
  responsible.lastName = reply.lastName;
  responsible.username = reply.username;
  responsible.avatarUrl = reply.avatarUrl;
  return responsible;
}

QString GroupResponsible::displayName() const {
  return groupPersonDisplayName(firstName, lastName, username);
}

}  // namespace halvoren
