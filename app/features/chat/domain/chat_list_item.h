// ChatListItem: one row of the chats list, flattened from the server's list row when it is read: what the
// list, the folder filter, the search and the row itself need about one chat. ChatListPreview is the row's
// last-message line (chat_list_item_preview.h builds it).
//
// A row has two parts: what it shows of the chat itself (About: its kind, name, picture and flags), which
// changes rarely and is shared by every version of the row, and the fields a new message or a read changes,
// held in the row. Copying a row copies those few fields and one pointer.
//
//   auto item = ChatListItem::fromResponse(row, currentUserId);
//   auto read = item;                      // rows change only as copies
//   read.unreadCount = 0;                  // `item` keeps its badge; both share the chat's part
//   read.editAbout().muted = true;         // now `read` has a chat's part of its own
//   item.title();                          // the chat's fields read through accessors
//
// A plain value, equal by value. The chat's part is shared through a count that is not atomic
// (local_shared.h): rows are copied and dropped on the UI thread only.
#pragma once

#include "app/features/chat/domain/local_shared.h"
#include "foundation/time/date_time.h"
#include "halvoren_api/model/chats_models.h"

#include <QtCore/QString>

#include <optional>
#include <utility>

namespace halvoren {

using ChatType = api::ChatType;

struct ChatListItem {
  // What the row shows of the chat itself.
  struct About {
    ChatType type = ChatType::PERSONAL;
    std::optional<qint64> workspaceId;
    QString title;  // a group's or channel's name; the peer's name in a personal chat
    std::optional<QString> avatarUrl;
    qint64 avatarSeed =
        0;  // what the placeholder colour is derived from: the peer's user id, else the chat id
    bool isGroup = false;  // a group or a channel
    bool muted = false;
    bool pinned = false;
    bool archived = false;
    bool savedSelf = false;
    bool serviceChat = false;
    bool workspaceNotice = false;
    bool platformBroadcast = false;
    bool canDelete = false;
    std::optional<qint64> peerUserId;
    std::optional<QString> origin;  // "GROUP_CHAT", "DISTRICT_CHAT", "MINISTRY_CHAT", "TASK" or another text
    bool operator==(const About&) const = default;
  };

  ChatListItem() = default;
  // The row of `chat` (its id and its shared part) with this badge and last message, each field made once:
  // how a row made anew from events starts, with nothing copied only to be written over.
  ChatListItem(const ChatListItem& chat, qint64 unread, std::optional<qint64> messageId,
               std::optional<foundation::DateTime> messageAt, bool messageIsMine,
               std::optional<QString> messageText, std::optional<QString> messageType,
               std::optional<QString> messageSenderName)
      : id(chat.id),
        unreadCount(unread),
        lastMessageId(messageId),
        lastMessageAt(messageAt),
        lastMessageIsMine(messageIsMine),
        lastMessageText(std::move(messageText)),
        lastMessageType(std::move(messageType)),
        lastMessageSenderName(std::move(messageSenderName)),
        about_(chat.about_) {}

  qint64 id = 0;
  qint64 unreadCount = 0;
  std::optional<qint64> lastMessageId;
  std::optional<foundation::DateTime> lastMessageAt;
  bool lastMessageIsMine = false;
  std::optional<QString> lastMessageText;
  std::optional<QString> lastMessageType;        // the wire message type ("TEXT", "IMAGE", "SYSTEM" ...)
  std::optional<QString> lastMessageSenderName;  // only for another member's message in a group or channel

  const About& about() const { return about_ ? *about_ : noAbout(); }
  // The chat's part to change: made this row's own first when another row shares it.
  About& editAbout() { return about_.edit(); }
  // Whether the two rows share one chat's part (so it is equal without comparing).
  bool sharesAbout(const ChatListItem& other) const { return about_ == other.about_; }

  ChatType type() const { return about().type; }
  const std::optional<qint64>& workspaceId() const { return about().workspaceId; }
  const QString& title() const { return about().title; }
  const std::optional<QString>& avatarUrl() const { return about().avatarUrl; }
  qint64 avatarSeed() const { return about().avatarSeed; }
  bool isGroup() const { return about().isGroup; }
  const std::optional<qint64>& peerUserId() const { return about().peerUserId; }
  bool muted() const { return about().muted; }
  bool pinned() const { return about().pinned; }
  bool archived() const { return about().archived; }
  bool savedSelf() const { return about().savedSelf; }
  bool serviceChat() const { return about().serviceChat; }
  bool workspaceNotice() const { return about().workspaceNotice; }
  bool platformBroadcast() const { return about().platformBroadcast; }
  bool canDelete() const { return about().canDelete; }
  const std::optional<QString>& origin() const { return about().origin; }

  // `currentUserId` absent: no participant counts as the current user.
  static ChatListItem fromResponse(const api::ChatListItemResponse& row, std::optional<qint64> currentUserId);
  bool operator==(const ChatListItem& other) const;

 private:
  static const About& noAbout();

  LocalShared<About> about_;  // none: all defaults; never changed while shared
};

struct ChatListPreview {
  QString text;
  bool isSystem = false;  // a worded service message, shown without a sender prefix
  bool operator==(const ChatListPreview&) const = default;
};

}  // namespace halvoren
