// GroupChatRow: one chat of a group in the group page's chats section, made there as a TeamChatRow: the
// chat's picture, its title with "Main" for the group's main chat, the second line groupChatRowSubtitle
// gives and the unread count or, for a viewer outside the chat, a lock. The section's card draws the dividers
// between rows.
//
//   auto* row = section->findChild<GroupChatRow*>(u"group-chat-row-"_s + QString::number(link.id));
//
// UI thread only.
#pragma once

#include "app/core/teams/chats/team_chat_row.h"
#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/groups/domain/group_chat_link.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

class ChatMessagesStrings;
class GroupsChatsStrings;

using GroupChatRow = TeamChatRow;
using GroupChatRowState = TeamChatRowState;

// The row's second line.
QString groupChatRowSubtitle(const GroupsChatsStrings& texts, const ChatMessagesStrings& messageTexts,
                             const GroupChatLink& link, const std::optional<ChatListItem>& chat);

}  // namespace halvoren
