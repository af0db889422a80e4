// The chat list reducer: what one event of the user's realtime channel does to the rows of the chats list.
// New activity moves its chat to the front with the event's unread count and preview; a read elsewhere
// clears the badge; a removed chat goes; a renamed or re-pictured peer changes their personal chat's row;
// a chat the list cannot patch (new, joined, or active while not listed) asks for the list again.
//
//   ChatListPatch patch = reduceUserChannelEvent(rows, event, currentUserId, clock.now());
//   if (const auto* replace = std::get_if<ReplaceChatList>(&patch)) setRows(replace->rows);
//   else if (std::holds_alternative<RefreshChatList>(patch)) refreshSoon();
//
// Pure; any thread.
#pragma once

#include "app/core/realtime/user_realtime_event.h"
#include "app/features/chat/domain/chat_list_item.h"
#include "foundation/time/date_time.h"

#include <QtCore/QList>

#include <optional>
#include <variant>

namespace halvoren {

struct ReplaceChatList {
  QList<ChatListItem> rows;
  bool operator==(const ReplaceChatList&) const = default;
};

// The rows cannot be patched here: fetch the list again.
struct RefreshChatList {
  bool operator==(const RefreshChatList&) const = default;
};

struct NoChatListChange {
  bool operator==(const NoChatListChange&) const = default;
};

using ChatListPatch = std::variant<ReplaceChatList, RefreshChatList, NoChatListChange>;

// `now`: the local time the caller took for this event; it becomes the moved row's last message time (the
// row's last message id stays until the next server page). `currentUserId` absent: no message is the user's.
ChatListPatch reduceUserChannelEvent(const QList<ChatListItem>& rows, const UserRealtimeEvent& event,
                                     std::optional<qint64> currentUserId, const foundation::DateTime& now);

// `row` first, then every row of another chat in order.
QList<ChatListItem> bumpChatToFront(const QList<ChatListItem>& rows, const ChatListItem& row);

}  // namespace halvoren
