// The last-message line of a chat list row and the sender name put before it.
//
//   if (auto line = buildChatListPreview(ChatMessagesStrings::of(this), item)) {
//     const auto prefix = line->isSystem ? std::nullopt : senderPrefixFor(item, item.title);
//     // the row shows "You" for own messages instead, and joins prefix and line with ": "
//   }
//
// Pure functions; texts are built on the UI thread like every catalogue text.
#pragma once

#include "app/features/chat/domain/chat_list_item.h"
#include "app/l10n/chat_messages_strings.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

// None without a last message time or text. A system message (by type, or a text shaped like a system key)
// is worded in the user's language; an empty text is named by its type ("Photo").
std::optional<ChatListPreview> buildChatListPreview(const ChatMessagesStrings& texts,
                                                    const ChatListItem& item);

// The trimmed sender name, unless it is blank or the chat's own title.
std::optional<QString> senderPrefixFor(const ChatListItem& item, const QString& title);

}  // namespace halvoren
