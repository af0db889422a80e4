#include "app/features/chat/application/manage/channel_info_state.h"

#include "app/features/chat/domain/chat_capabilities.h"

namespace halvoren {

bool ChannelInfoState::canEdit() const {
  if (!canManage) return false;
  const auto self = me();
  return !self || self->hasCapability(ChatCapability::manageInfo);
}

bool ChannelInfoState::isOwner() const {
  const auto self = me();
  return self && self->role == GroupRole::owner;
}

}  // namespace halvoren
