// The display items of a message list: the messages of a thread with a day separator above the first message
// of each calendar day, the unread divider above the first unread message, and each message's grouping with
// its neighbours (tail, gap above, sender name, avatar). Index 0 is the newest item: the bottom of the
// reversed list.
//
//   const auto items = buildMessageDisplayItems(newestFirst, {.isGroup = true, .unreadBoundaryKey = key},
//                                               [&](QDate day) { return dayLabels.label(day, today); });
//   items[0].key;   // "msg-srv-42"
//
// Two messages have the same sender when they agree in being the user's own and in sender id, and are on the
// same day when their local dates agree.
//
// A message item points at its message in the list the items were built from, so a thread of 100,000
// messages costs 100,000 small items rather than a second copy of every message: the items are valid while
// that list lives unchanged. What keeps an item longer (a built row) keeps a copy of its message. Pure; any
// thread.
#pragma once

#include "app/features/chat/domain/chat_message.h"
#include "app/features/chat/domain/first_unread_message.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>

namespace halvoren {

struct MessageDisplayItem {
  enum class Kind { message, day, unreadDivider, loadingFooter };

  Kind kind = Kind::message;
  QString key;
  const ChatMessage* message = nullptr;  // message items only; in the list the items were built from
  bool showTail = false;
  double topGap = 0;  // logical pixels above the row: 0 after a day separator, 2 in a run, 8 between runs
  bool showSenderName = false;
  bool showAvatar = false;
  QString dayLabel;  // day items only

  // Messages compare by value, wherever they are held.
  bool operator==(const MessageDisplayItem& other) const;
};

struct MessageDisplayOptions {
  bool isGroup = false;
  bool isChannel = false;
  std::optional<QString> unreadBoundaryKey;  // a message key (ChatMessage::localId)
};

// The row key of a message: "msg-" and its local id ("srv-<id>" for a message from the server).
QString messageRowKey(const ChatMessage& message);
inline const QString kUnreadDividerKey = QStringLiteral("unread-divider");
inline const QString kLoadingFooterKey = QStringLiteral("load-more-footer");

// A roster service message (members added, joined, removed, left): a channel shows no row for it.
bool isHiddenInChannel(const ChatMessage& message);

// `newestFirst` as display items, newest first; message items point into `newestFirst`. In a channel the
// roster service messages (members added, joined, removed, left) are left out. `dayLabel` names a local date;
// labels must be unique within a thread.
QList<MessageDisplayItem> buildMessageDisplayItems(const QList<ChatMessage>& newestFirst,
                                                   const MessageDisplayOptions& options,
                                                   const std::function<QString(QDate)>& dayLabel);
// Items of a list about to go would point at nothing.
QList<MessageDisplayItem> buildMessageDisplayItems(QList<ChatMessage>&& newestFirst,
                                                   const MessageDisplayOptions& options,
                                                   const std::function<QString(QDate)>& dayLabel) = delete;

// The message above which the unread divider stands: the first unread one (firstUnreadIndex); the oldest
// message when fewer are loaded (the chat pages back to the first unread before the divider is placed, so
// this is where the history ended or the paging gave up); none without messages or unread ones.
std::optional<QString> unreadBoundaryKey(const QList<ChatMessage>& newestFirst, int unreadCount);

}  // namespace halvoren
