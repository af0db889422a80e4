// Where a chat's unread messages begin among its loaded messages. The unread count a chat opens with counts
// the messages of other members that are not service messages; counted back from the newest, the one at
// which the count is reached is the first unread message.
//
//   if (const auto at = firstUnreadIndex(state.messages, args.unreadCount)) divideAbove(state.messages[*at]);
//   else pageBack();                                  // the first unread lies in an older page
//
// Pure; any thread.
#pragma once

#include "app/features/chat/domain/chat_message.h"

#include <QtCore/QList>

#include <optional>

namespace halvoren {

// A message of the system (a member joined, the chat was renamed) rather than of a member.
bool isServiceMessage(const ChatMessage& message);
// Whether the message is one that the chat's unread count counts.
bool countsAsUnread(const ChatMessage& message);
// The index in `newestFirst` of the first unread message of `unreadCount`; none when fewer unread messages
// are loaded, and for no unread ones.
std::optional<qsizetype> firstUnreadIndex(const QList<ChatMessage>& newestFirst, int unreadCount);

}  // namespace halvoren
