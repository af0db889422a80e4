#include "app/features/chat/domain/chat_list_item.h"

#include "app/features/chat/domain/chat_message_people.h"

namespace halvoren {

namespace {

// The other member of a personal chat; in a chat with oneself, oneself.
const api::ChatUserResponse* peerOf(const api::ChatListItemResponse& row,
                                    std::optional<qint64> currentUserId) {
  for (const auto& participant : row.participants) {
    if (participant.id != currentUserId) return &participant;
  }
  return row.participants.isEmpty() ? nullptr : &row.participants.first();
}

std::optional<QString> lastSenderName(const api::ChatListItemResponse& row,
                                      std::optional<qint64> currentUserId) {
  const auto& last = row.lastMessage;
  if (!last || row.type == ChatType::PERSONAL) return std::nullopt;
  if (last->senderId && last->senderId == currentUserId) return std::nullopt;
  const QString named = last->senderName.value_or(QString()).trimmed();
  if (!named.isEmpty()) return named;
  if (!last->senderId) return std::nullopt;
  for (const auto& participant : row.participants) {
    if (participant.id == *last->senderId) return participant.firstName.trimmed();
  }
  return std::nullopt;
}

}  // namespace

ChatListItem ChatListItem::fromResponse(const api::ChatListItemResponse& row,
                                        std::optional<qint64> currentUserId) {
  ChatListItem item;
  item.id = row.id;
  item.type = row.type;
  item.workspaceId = row.workspaceId;
  item.isGroup = row.type != ChatType::PERSONAL;
  if (item.isGroup) {
    item.title = row.name.value_or(QString()).trimmed();
    item.avatarUrl = row.avatarUrl;
    item.avatarSeed = row.id;
  } else if (const auto* peer = peerOf(row, currentUserId)) {
    item.title = chatPersonDisplayName(peer->firstName, peer->lastName, peer->username);
    item.avatarUrl = peer->avatarUrl;
    item.avatarSeed = peer->id;
    item.peerUserId = peer->id;
  } else {
    item.avatarSeed = row.id;
  }
  item.unreadCount = row.unreadCount;
  if (const auto& last = row.lastMessage) {
    item.lastMessageId = last->id;
    item.lastMessageText = last->content;
    item.lastMessageType = last->type;
    item.lastMessageAt = last->sentAt;
    item.lastMessageIsMine = last->senderId && last->senderId == currentUserId;
  }
  item.lastMessageSenderName = lastSenderName(row, currentUserId);
  item.muted = row.muted;
  item.pinned = row.pinned;
  item.archived = row.archived;
  item.savedSelf = row.savedSelf;
  item.serviceChat = row.serviceChat;
  item.workspaceNotice = row.workspaceNotice;
  item.platformBroadcast = row.platformBroadcast;
  item.canDelete = row.canDelete;
  item.origin = row.origin;
  return item;
}

}  // namespace halvoren
