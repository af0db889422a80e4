// ChatListItem: one row of the chats list, flattened from the server's list row when it is read: what the
// list, the folder filter, the search and the row itself need about one chat. ChatListPreview is the row's
// last-message line (chat_list_item_preview.h builds it).
//
//   auto item = ChatListItem::fromResponse(row, currentUserId);
//   auto read = item;                      // rows change only as copies
//   read.unreadCount = 0;
//
// A plain value; any thread.
#pragma once

#include "foundation/time/date_time.h"
#include "halvoren_api/model/chats_models.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

using ChatType = api::ChatType;

struct ChatListItem {
  qint64 id = 0;
  ChatType type = ChatType::PERSONAL;
  std::optional<qint64> workspaceId;
  QString title;  // a group's or channel's name; the peer's name in a personal chat
  std::optional<QString> avatarUrl;
  qint64 avatarSeed = 0;  // what the placeholder colour is derived from: the peer's user id, else the chat id
  qint64 unreadCount = 0;
  bool isGroup = false;  // a group or a channel
  std::optional<qint64> peerUserId;
  std::optional<qint64> lastMessageId;
  std::optional<QString> lastMessageText;
  std::optional<QString> lastMessageType;  // the wire message type ("TEXT", "IMAGE", "SYSTEM" ...)
  std::optional<foundation::DateTime> lastMessageAt;
  std::optional<QString> lastMessageSenderName;  // only for another member's message in a group or channel
  bool lastMessageIsMine = false;
  bool muted = false;
  bool pinned = false;
  bool archived = false;
  bool savedSelf = false;
  bool serviceChat = false;
  bool workspaceNotice = false;
  bool platformBroadcast = false;
  bool canDelete = false;
  std::optional<QString> origin;  // "GROUP_CHAT", "DISTRICT_CHAT", "MINISTRY_CHAT", "TASK" or another text

  // `currentUserId` absent: no participant counts as the current user.
  static ChatListItem fromResponse(const api::ChatListItemResponse& row, std::optional<qint64> currentUserId);
  bool operator==(const ChatListItem&) const = default;
};

struct ChatListPreview {
  QString text;
  bool isSystem = false;  // a worded service message, shown without a sender prefix
  bool operator==(const ChatListPreview&) const = default;
};

}  // namespace halvoren
