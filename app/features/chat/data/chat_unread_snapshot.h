// ServerUnreadSnapshot: the unread count the server gave for each chat of the last first page of the chats
// list, and serverSideVisibleUnread, what of the server's unread total the visible rows already account for.
// The chats tab's badge shows the server total minus that sum, so that unread messages in chats the list
// has not loaded count too, and those it shows do not count twice.
//
//   snapshot->replace(countsOfFirstPage);                                      // each first page, whole
//   snapshot->readMarkAnswered(chatId);           // the server has the chat's read mark
//   snapshot->totalAsked();                       // as the server's total is asked for
//   qint64 outside = std::max<qint64>(0, total - serverSideVisibleUnread(visibleRows, *snapshot,
//                                                                         watermarks->entries()));
//
// A chat whose read mark the server has answered keeps its count until the next total is asked for: a total
// already on its way may have been counted before the mark, and still holds the chat's messages. Lives in
// memory for the process (serverUnreadSnapshotProvider), emptied at sign-out. UI thread only; replace() is
// one step, so a reader never sees a half-filled map.
#pragma once

#include "app/features/chat/domain/chat_list_item.h"

#include "foundation/di/provider.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>

#include <memory>
#include <utility>

namespace halvoren {

class ServerUnreadSnapshot {
 public:
  void replace(QHash<qint64, qint64> counts) { counts_ = std::move(counts); }
  // At sign-out: the next user's counts come with their first page.
  void clear() {
    counts_.clear();
    answered_.clear();
  }
  // The server has the chat's read mark: a total it counts from now on holds none of the chat's count.
  void readMarkAnswered(qint64 chatId) { answered_.insert(chatId); }
  // A total is being asked for: the counts of the chats whose marks were answered go.
  void totalAsked() {
    for (qint64 chatId : std::as_const(answered_)) counts_.remove(chatId);
    answered_.clear();
  }
  // 0 for a chat the last first page did not hold.
  qint64 countFor(qint64 chatId) const { return counts_.value(chatId, 0); }
  const QHash<qint64, qint64>& counts() const { return counts_; }

 private:
  QHash<qint64, qint64> counts_;
  QSet<qint64> answered_;
};

// Unmuted rows add their unread count; a row the user has read locally (its read watermark reaches its last
// message) while the server has not heard of it yet adds the server's count from the snapshot.
// `readWatermarks`: chat id to the highest message id read here.
qint64 serverSideVisibleUnread(const QList<ChatListItem>& visibleRows, const ServerUnreadSnapshot& snapshot,
                               const QHash<qint64, qint64>& readWatermarks);

extern const foundation::Provider<std::shared_ptr<ServerUnreadSnapshot>> serverUnreadSnapshotProvider;

}  // namespace halvoren
