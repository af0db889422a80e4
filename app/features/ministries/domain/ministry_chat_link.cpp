#include "app/features/ministries/domain/ministry_chat_link.h"

#include "halvoren_api/model/ministries_models.h"

namespace halvoren {

MinistryChatLink MinistryChatLink::fromResponse(const api::MinistryChatResponse& reply) {
  MinistryChatLink link;
  link.id = reply.id;
  link.ministryId = reply.ministryId;
  link.title = reply.title;
  link.isDefault = reply.isDefault;
  link.chatId = reply.chatId;
  link.archivedAt = reply.archivedAt;
  link.viewerIsParticipant = reply.viewerIsParticipant;
  return link;
}

}  // namespace halvoren
