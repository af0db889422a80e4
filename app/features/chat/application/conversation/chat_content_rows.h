// The rows one new message adds to a chat's content tabs, before they are in the server's listing: the media,
// files and voice rows (chatMediaRowsOf, not yet filtered by tab) and the links row (chatLinkItemOf).
//
//   for (const ChatMediaItem& row : chatMediaRowsOf(message, *message.id))
//     if (chatMediaScopeAccepts(scope, row.messageType)) …;
//   if (auto link = chatLinkItemOf(message)) …;              // only for a link message with an id
//
// Pure functions; any thread.
#pragma once

#include "app/features/chat/data/chat_link_item.h"
#include "app/features/chat/data/chat_media_item.h"
#include "app/features/chat/domain/chat_message.h"

#include <QtCore/QList>

#include <optional>

namespace halvoren {

// An album gives one "ALBUM" row per uploaded photo or video; any other message one "IMAGE" row per uploaded
// image, then one row for its main file by content (video, file or voice).
QList<ChatMediaItem> chatMediaRowsOf(const ChatMessage& message, qint64 messageId);
// The links tab's row of a link message with an id; blank title, description, site name and URL are absent.
std::optional<ChatLinkItem> chatLinkItemOf(const ChatMessage& message);

}  // namespace halvoren
