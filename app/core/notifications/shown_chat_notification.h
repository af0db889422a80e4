// ShownChatNotification: what the desktop shows of one chat — its notification, the newest message in it and
// the messages it counts — and how a read that stops short of the newest changes that count. The stored form
// of LocalNotificationsService's key "notif.shown." + chat id.
//
//   ShownChatNotification shown = withAnnounced(previous, messageId, notificationId);   // counts one more
//   ShownChatNotification left = afterReadUpTo(shown, 17);   // what is still unread after message 17
//
// A chat never read through a long absence counts thousands of messages; the entry stays small by naming only
// the oldest and the newest of them (a read starts at the oldest unread and a member who catches up ends at
// the newest), and the count after a read that ends among the unnamed ones in between keeps those as unread.
// Pure values; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct ShownChatNotification {
  // At most this many of the oldest and as many of the newest counted messages are named.
  static constexpr int namedAtEachEnd = 32;

  qint64 messageId = 0;
  int notificationId = 0;
  int count = 1;
  // The counted messages the entry names, oldest first, the newest (messageId) last; count minus their number
  // are unnamed and lie between named[unnamedAt - 1] and named[unnamedAt]. An entry of an earlier version
  // names none.
  QList<qint64> named;
  int unnamedAt = 0;

  int unnamed() const { return count - static_cast<int>(named.size()); }
  bool operator==(const ShownChatNotification&) const = default;
};

// Stored as [message id, notification id, count, named ids, unnamedAt]; an earlier version's
// [message id, notification id, count] reads with none named. Anything else reads as none.
std::optional<ShownChatNotification> parseShownNotification(const std::optional<QString>& stored);
QString encodeShownNotification(const ShownChatNotification& shown);

// `shown` (none: nothing shown since the chat was read) with message `messageId`, newer than it shows,
// counted as the newest.
ShownChatNotification withAnnounced(const std::optional<ShownChatNotification>& shown, qint64 messageId,
                                    int notificationId);
// `shown` once the chat is read up to `upTo`, a message older than the one it shows: it counts the messages
// after `upTo`.
ShownChatNotification afterReadUpTo(const ShownChatNotification& shown, qint64 upTo);

}  // namespace halvoren
