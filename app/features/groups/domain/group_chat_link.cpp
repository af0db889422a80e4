#include "app/features/groups/domain/group_chat_link.h"

#include "halvoren_api/model/groups_models.h"

namespace halvoren {

GroupChatLink GroupChatLink::fromResponse(const api::GroupChatResponse& reply) {
  GroupChatLink link;
  link.id = reply.id;
  link.groupId = reply.groupId;
  link.title = reply.title;
  link.isDefault = reply.isDefault;
  link.chatId = reply.chatId;
  link.archivedAt = reply.archivedAt;
  link.viewerIsParticipant = reply.viewerIsParticipant;
  return link;
}

}  // namespace halvoren
