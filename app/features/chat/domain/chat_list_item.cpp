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

const ChatListItem::About& ChatListItem::noAbout() {
  static const About none;
  return none;
}

bool ChatListItem::operator==(const ChatListItem& other) const {
  return id == other.id && unreadCount == other.unreadCount && lastMessageId == other.lastMessageId &&
         lastMessageAt == other.lastMessageAt && lastMessageIsMine == other.lastMessageIsMine &&
         lastMessageText == other.lastMessageText && lastMessageType == other.lastMessageType &&
         lastMessageSenderName == other.lastMessageSenderName &&
         (sharesAbout(other) || about() == other.about());
}

ChatListItem ChatListItem::fromResponse(const api::ChatListItemResponse& row,
                                        std::optional<qint64> currentUserId) {
  ChatListItem item;
  About& about = item.editAbout();
  item.id = row.id;
  about.type = row.type;
  about.workspaceId = row.workspaceId;
  about.isGroup = row.type != ChatType::PERSONAL;
  if (about.isGroup) {
    about.title = row.name.value_or(QString()).trimmed();
    about.avatarUrl = row.avatarUrl;
    about.avatarSeed = row.id;
  } else if (const auto* peer = peerOf(row, currentUserId)) {
    about.title = chatPersonDisplayName(peer->firstName, peer->lastName, peer->username);
    about.avatarUrl = peer->avatarUrl;
    about.avatarSeed = peer->id;
    about.peerUserId = peer->id;
  } else {
    about.avatarSeed = row.id;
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
  about.muted = row.muted;
  about.pinned = row.pinned;
  about.archived = row.archived;
  about.savedSelf = row.savedSelf;
  about.serviceChat = row.serviceChat;
  about.workspaceNotice = row.workspaceNotice;
  about.platformBroadcast = row.platformBroadcast;
  about.canDelete = row.canDelete;
  about.origin = row.origin;
  return item;
}

}  // namespace halvoren
