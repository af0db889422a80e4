#include "app/features/chat/application/manage/group_info_state.h"

#include "app/features/chat/domain/chat_capabilities.h"

#include <algorithm>

namespace halvoren {

namespace {

int groupRoleRank(GroupRole role) {
  switch (role) {
    case GroupRole::owner:
      return 0;
    case GroupRole::admin:
      return 1;
    case GroupRole::member:
      return 2;
    case GroupRole::externalGuest:
      break;
  }
  return 3;
}

}  // namespace

std::optional<GroupRole> GroupInfoState::myRole() const {
  const auto self = me();
  if (!self) return std::nullopt;
  return self->role;
}

bool GroupInfoState::isOwner() const { return myRole() == GroupRole::owner; }

bool GroupInfoState::isGroup() const { return conversation && conversation->type == api::ChatType::GROUP; }

bool GroupInfoState::canManageInfo() const {
  const auto self = me();
  return self && self->hasCapability(ChatCapability::manageInfo);
}

bool GroupInfoState::canManageParticipants() const {
  const auto self = me();
  return self && self->hasCapability(ChatCapability::manageParticipants);
}

bool GroupInfoState::canManageRoles() const { return isOwner(); }

bool GroupInfoState::canInvite() const {
  return canManageParticipants() && myRole() != GroupRole::externalGuest;
}

QList<ChatParticipantInfo> GroupInfoState::sortedParticipants() const {
  QList<ChatParticipantInfo> sorted =
      conversation ? conversation->participants : QList<ChatParticipantInfo>();
  std::stable_sort(
      sorted.begin(), sorted.end(), [](const ChatParticipantInfo& a, const ChatParticipantInfo& b) {
        const int ra = groupRoleRank(a.role);
        const int rb = groupRoleRank(b.role);
        if (ra != rb) return ra < rb;
        return a.displayName().toLower() < b.displayName().toLower();  // code units, as QString compares
      });
  return sorted;
}

}  // namespace halvoren
