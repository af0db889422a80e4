#include "app/features/chat/domain/chat_conversation.h"

#include "app/features/chat/domain/chat_capabilities.h"

namespace halvoren {

namespace {

std::optional<QSet<QString>> capabilitySet(const std::optional<QList<QString>>& names) {
  if (!names) return std::nullopt;
  return QSet<QString>(names->begin(), names->end());
}

QList<ChatParticipantInfo> membersOf(const QList<api::ChatUserResponse>& users) {
  QList<ChatParticipantInfo> roster;
  roster.reserve(users.size());
  for (const api::ChatUserResponse& user : users) roster.append(ChatParticipantInfo::fromDto(user));
  return roster;
}

}  // namespace

ChatConversation ChatConversation::fromResponse(const api::ChatResponse& chat) {
  ChatConversation c;
  c.id = chat.id;
  if (chat.myRole) c.serverRole = groupRoleFromApi(*chat.myRole);
  c.myCapabilities = capabilitySet(chat.myCapabilities);
  c.defaultMemberCapabilities = capabilitySet(chat.defaultMemberCapabilities);
  c.canModerateMessages = chat.canModerateMessages;
  c.canPinMessages = chat.canPinMessages;
  c.workspaceId = chat.workspaceId;
  c.orgOwned = chat.orgOwned;
  c.type = chat.type;
  c.canPostMessage = chat.canPostMessage;
  c.participants = membersOf(chat.participants);
  c.name = chat.name;
  c.description = chat.description;
  c.avatarUrl = chat.avatarUrl;
  c.otherLastReadMessageId = chat.otherLastReadMessageId;
  c.otherLastSeenAt = chat.otherLastSeenAt;
  c.subscriberCount = chat.subscriberCount;
  c.channelVisibility = chat.channelVisibility;
  c.discussionChatId = chat.discussionChatId;
  c.taskId = chat.taskId;
  c.savedSelf = chat.savedSelf;
  c.serviceChat = chat.serviceChat;
  c.workspaceNotice = chat.workspaceNotice;
  c.platformBroadcast = chat.platformBroadcast;
  c.historyVisibleToNewMembers = chat.historyVisibleToNewMembers;
  return c;
}

ChatConversation ChatConversation::fromListRow(const api::ChatListItemResponse& row) {
  ChatConversation c;
  c.id = row.id;
  c.workspaceId = row.workspaceId;
  c.type = row.type;
  c.canPostMessage = row.canPostMessage;
  c.name = row.name;
  c.avatarUrl = row.avatarUrl;
  c.participants = membersOf(row.participants);
  c.savedSelf = row.savedSelf;
  c.serviceChat = row.serviceChat;
  c.workspaceNotice = row.workspaceNotice;
  c.platformBroadcast = row.platformBroadcast;
  return c;
}

ChatConversation ChatConversation::withParticipants(QList<ChatParticipantInfo> roster) const {
  ChatConversation copy = *this;
  copy.participants = std::move(roster);
  return copy;
}

std::optional<ChatParticipantInfo> ChatConversation::me(std::optional<qint64> currentUserId) const {
  if (!currentUserId) return std::nullopt;
  for (const ChatParticipantInfo& p : participants) {
    if (p.id == *currentUserId) return p;
  }
  return std::nullopt;
}

std::optional<GroupRole> ChatConversation::myRole(std::optional<qint64> currentUserId) const {
  const auto self = me(currentUserId);
  if (!self) return std::nullopt;
  return self->role;
}

std::optional<ChatParticipantInfo> ChatConversation::otherParticipant(
    std::optional<qint64> currentUserId) const {
  for (const ChatParticipantInfo& p : participants) {
    if (!currentUserId || p.id != *currentUserId) return p;
  }
  if (participants.isEmpty()) return std::nullopt;
  return participants.first();
}

bool ChatConversation::canModerate(std::optional<qint64> currentUserId) const {
  if (canModerateMessages) return *canModerateMessages;
  if (type == api::ChatType::PERSONAL) return false;
  const std::optional<GroupRole> role = myRole(currentUserId) ? myRole(currentUserId) : serverRole;
  return role == GroupRole::owner || role == GroupRole::admin;
}

bool ChatConversation::canPin(std::optional<qint64> currentUserId) const {
  if (canPinMessages) return *canPinMessages;
  if (type == api::ChatType::PERSONAL) return true;
  if (const auto self = me(currentUserId)) return self->hasCapability(ChatCapability::pinMessage);
  if (myCapabilities) return myCapabilities->contains(ChatCapability::pinMessage);
  if (serverRole) return baselineCapabilities(*serverRole).contains(ChatCapability::pinMessage);
  return false;
}

bool ChatConversation::membersCanPin() const {
  return defaultMemberCapabilities && defaultMemberCapabilities->contains(ChatCapability::pinMessage);
}

}  // namespace halvoren
