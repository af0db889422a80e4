// ChatConversation: what an open chat, the group and channel screens and the composer know about one chat
// beyond its list row: metadata, the user's role and capabilities by the server's word, and the roster.
//
//   auto conversation = ChatConversation::fromResponse(reply.data->data);   // roster entries are members
//   conversation = conversation.withParticipants(roster);                   // roles from the roster call
//   if (conversation.canPin(meId)) showPinAction();
//
// fromListRow builds a thinner value from a cached list row, for a chat whose metadata is not cached yet.
// A plain value; any thread.
#pragma once

#include "app/features/chat/domain/chat_participant_info.h"
#include "foundation/time/date_time.h"
#include "halvoren_api/model/chats_models.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct ChatConversation {
  qint64 id = 0;
  std::optional<GroupRole> serverRole;  // the chat object's "myRole"
  std::optional<QSet<QString>> myCapabilities;
  std::optional<QSet<QString>> defaultMemberCapabilities;  // what plain members may do
  std::optional<bool> canModerateMessages;                 // the server's verdict, when it gives one
  std::optional<bool> canPinMessages;
  std::optional<qint64> workspaceId;
  bool orgOwned = false;
  api::ChatType type = api::ChatType::PERSONAL;
  bool canPostMessage = false;
  QList<ChatParticipantInfo> participants;
  std::optional<QString> name;
  std::optional<QString> description;
  std::optional<QString> avatarUrl;
  std::optional<qint64> otherLastReadMessageId;  // the peer's read position in a personal chat
  std::optional<foundation::DateTime> otherLastSeenAt;
  std::optional<qint64> subscriberCount;
  std::optional<api::ChannelVisibility> channelVisibility;
  std::optional<qint64> discussionChatId;
  std::optional<qint64> taskId;
  bool savedSelf = false;
  bool serviceChat = false;
  bool workspaceNotice = false;
  bool platformBroadcast = false;
  bool historyVisibleToNewMembers = true;

  static ChatConversation fromResponse(const api::ChatResponse& chat);
  static ChatConversation fromListRow(const api::ChatListItemResponse& row);

  ChatConversation withParticipants(QList<ChatParticipantInfo> roster) const;
  // The participant that is the current user; none without an id or when the roster lacks them.
  std::optional<ChatParticipantInfo> me(std::optional<qint64> currentUserId) const;
  // The role of me(); never falls back to serverRole.
  std::optional<GroupRole> myRole(std::optional<qint64> currentUserId) const;
  // The first participant who is not the current user, else the first one (a saved-messages chat).
  std::optional<ChatParticipantInfo> otherParticipant(std::optional<qint64> currentUserId) const;
  bool canModerate(std::optional<qint64> currentUserId) const;
  bool canPin(std::optional<qint64> currentUserId) const;
  // Plain members may pin.
  bool membersCanPin() const;

  bool operator==(const ChatConversation&) const = default;
};

}  // namespace halvoren
