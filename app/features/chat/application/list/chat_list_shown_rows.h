// chatListShownRowsProvider: the rows the user's chat list has loaded, in its order, for areas that show a
// chat's picture, last message and unread count beside their own records, or offer chats to link (a
// ministry's chats). Empty while the chat list has no value (loading, or failed before its first page).
//
//   scope_.watch(chatListShownRowsProvider, [this](const QList<ChatListItem>& rows) { index(rows); });
//
// Unlike chatListLoadedRowsProvider, a read of the rows as they are at that moment, a watcher of this one
// follows the list as it changes. Watching it keeps the chat list controller alive. Tests override it with
// their own rows. Auto-dispose; UI thread only.
#pragma once

#include "app/features/chat/domain/chat_list_item.h"

#include "foundation/di/provider.h"

#include <QtCore/QList>

namespace halvoren {

extern const foundation::Provider<QList<ChatListItem>> chatListShownRowsProvider;

}  // namespace halvoren
