// MinistryChatRow: one chat of a ministry in the ministry page's chats section, made there as a TeamChatRow:
// the chat's picture (corner radius 20), its title with "Main" for the ministry's main chat, the second line
// ministryChatRowSubtitle gives and the unread count or, for a viewer outside the chat, a lock. Each row but
// the first draws the divider above it; dimmed, the title turns secondary; title and second line take one
// line each.
//
//   auto* row = section->findChild<MinistryChatRow*>(u"ministry-chat-row-"_s + QString::number(link.id));
//
// UI thread only.
#pragma once

#include "app/core/teams/chats/team_chat_row.h"
#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/ministries/domain/ministry_chat_link.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

class ChatMessagesStrings;
class MinistriesChatsStrings;

using MinistryChatRow = TeamChatRow;
using MinistryChatRowState = TeamChatRowState;

// The picture's corner radius of a ministry's chat.
inline constexpr double kMinistryChatAvatarRadius = 20;

// The row's second line.
QString ministryChatRowSubtitle(const MinistriesChatsStrings& texts, const ChatMessagesStrings& messageTexts,
                                const MinistryChatLink& link, const std::optional<ChatListItem>& chat);

}  // namespace halvoren
