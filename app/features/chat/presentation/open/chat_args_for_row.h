// chatArgsForRow: the ChatArgs with which a chats list row (the tab's and the archive's alike) opens its
// chat. A saved-messages, service, broadcast or notices row gives its id, unread count and its one flag (in
// that order of precedence); a group or channel gives what fills the header before the chat loads; a personal
// row gives its id and unread count only.
//
//   co_await openChatThread(&container, this, chatArgsForRow(row));
//
// Pure; any thread.
#pragma once

#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/presentation/open/chat_args.h"

namespace halvoren {

ChatArgs chatArgsForRow(const ChatListItem& row);

}  // namespace halvoren
