// groupChatsChatRowsProvider: the rows of the user's chat list as the groups screens read them — to show a
// group chat's picture, last message and unread count, and to offer chats to link to a group. Empty while
// the chat list has no value (loading, or failed before its first page).
//
//   scope_.watch(groupChatsChatRowsProvider, [this](const QList<ChatListItem>& rows) { index(rows); });
//
// Watching it keeps the chat list controller alive. Tests give their own rows. Auto-dispose; UI thread only.
#pragma once

#include "app/features/chat/domain/chat_list_item.h"

#include "foundation/di/provider.h"

#include <QtCore/QList>

namespace halvoren {

extern const foundation::Provider<QList<ChatListItem>> groupChatsChatRowsProvider;

}  // namespace halvoren
