// The chat list reducer: what one event of the user's realtime channel does to the rows of the chats list.
// New activity moves its chat to the front with the event's unread count and preview; a read elsewhere
// clears the badge; a removed chat goes; a renamed or re-pictured peer changes their personal chat's row;
// a chat the list cannot patch (new, joined, or active while not listed) asks for the list again.
//
//   ChatListPatch patch = reduceUserChannelEvent(rows, event, currentUserId, clock.now());
//   if (const auto* replace = std::get_if<ReplaceChatList>(&patch)) setRows(replace->rows);
//   else if (std::holds_alternative<RefreshChatList>(patch)) refreshSoon();
//
// Events that arrive together (a busy channel delivers many within one event-loop turn) are applied in one
// pass with reduceUserChannelEvents: the same rows as applying them one by one, at the cost of one new list
// rather than one per event. Either way only the rows an event changes are made anew; the new list shares
// every other row with the one given.
//
//   ChatListBurstPatch merged = reduceUserChannelEvents(rows, queued, currentUserId);
//   if (merged.rows) setRows(*merged.rows);
//   if (merged.refresh) refreshSoon();
//
// Pure; on the UI thread, where the rows live (they are shared through counts that are not atomic).
#pragma once

#include "app/core/realtime/user_realtime_event.h"
#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_rows.h"
#include "foundation/time/date_time.h"

#include <QtCore/QList>

#include <optional>
#include <variant>

namespace halvoren {

struct ReplaceChatList {
  ChatRows rows;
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
ChatListPatch reduceUserChannelEvent(const ChatRows& rows, const UserRealtimeEvent& event,
                                     std::optional<qint64> currentUserId, const foundation::DateTime& now);

// One user-channel event with the local time taken when it arrived.
struct TimedUserRealtimeEvent {
  UserRealtimeEvent event;
  foundation::DateTime receivedAt;
};

// What a run of events does to the rows: the rows after the last event that changed them (none when no event
// did), and whether any event asked for the list again.
struct ChatListBurstPatch {
  std::optional<ChatRows> rows;
  bool refresh = false;
  bool operator==(const ChatListBurstPatch&) const = default;
};

// The events in order, each as reduceUserChannelEvent would apply it to the rows the one before left. Costs
// one pointer per row, one new row per chat the events change and a constant per event (a profile change
// looks at every row). Rows no event changed are the very rows given.
ChatListBurstPatch reduceUserChannelEvents(const ChatRows& rows, const QList<TimedUserRealtimeEvent>& events,
                                           std::optional<qint64> currentUserId);

// `row` first, then every row of another chat in order.
ChatRows bumpChatToFront(const ChatRows& rows, const ChatListItem& row);

}  // namespace halvoren
