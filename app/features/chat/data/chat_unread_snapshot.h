// ServerUnreadSnapshot: the unread count the server gave for each chat of the last first page of the chats
// list, and serverSideVisibleUnread, what of the server's unread total the visible rows already account for.
// The chats tab's badge shows the server total minus that sum, so that unread messages in chats the list
// has not loaded count too, and those it shows do not count twice.
//
//   snapshot->replace(countsOfFirstPage);                                      // each first page, whole
//   qint64 outside = std::max<qint64>(0, total - serverSideVisibleUnread(visibleRows, *snapshot,
//                                                                         watermarks->entries()));
//
// Lives in memory for the process (serverUnreadSnapshotProvider), emptied at sign-out. UI thread only;
// replace() is one step, so a reader never sees a half-filled map.
#pragma once

#include "app/features/chat/domain/chat_list_item.h"

#include "foundation/di/provider.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <memory>

namespace halvoren {

class ServerUnreadSnapshot {
 public:
  void replace(QHash<qint64, qint64> counts) { counts_ = std::move(counts); }
  // At sign-out: the next user's counts come with their first page.
  void clear() { counts_.clear(); }
  // 0 for a chat the last first page did not hold.
  qint64 countFor(qint64 chatId) const { return counts_.value(chatId, 0); }
  const QHash<qint64, qint64>& counts() const { return counts_; }

 private:
  QHash<qint64, qint64> counts_;
};

// Unmuted rows add their unread count; a row the user has read locally (its read watermark reaches its last
// message) while the server has not heard of it yet adds the server's count from the snapshot.
// `readWatermarks`: chat id to the highest message id read here.
qint64 serverSideVisibleUnread(const QList<ChatListItem>& visibleRows, const ServerUnreadSnapshot& snapshot,
                               const QHash<qint64, qint64>& readWatermarks);

extern const foundation::Provider<std::shared_ptr<ServerUnreadSnapshot>> serverUnreadSnapshotProvider;

}  // namespace halvoren
