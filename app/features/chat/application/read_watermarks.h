// ChatReadWatermarks: the highest message read in each chat since sign-in, so that a list page or the row
// cache that the server produced before it learnt of a read does not bring the unread badge back.
//
//   watermarks->mark(chatId, newestReadMessageId);    // the open chat read up to there
//   rows = watermarks->applyTo(rows);                 // stale unread counts of read chats become 0
//
// At most 256 chats, the least recently marked going first; a watermark never goes down. One per container
// (chatReadWatermarksProvider), emptied by the sign-out. UI thread only.
#pragma once

#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_rows.h"

#include "foundation/di/provider.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <memory>
#include <optional>

namespace halvoren {

class ChatReadWatermarks {
 public:
  static constexpr qsizetype kCapacity = 256;

  // Keeps the larger of the old and the new message id and makes the chat the most recently marked.
  void mark(qint64 chatId, qint64 messageId);
  std::optional<qint64> watermarkOf(qint64 chatId) const;
  // Chat id to watermark.
  QHash<qint64, qint64> entries() const;
  // Rows with unread messages whose last message the chat's watermark reaches, made anew with no unread (the
  // other rows stay shared); the list itself when nothing changes.
  ChatRows applyTo(const ChatRows& rows) const;
  void clear();

 private:
  QList<std::pair<qint64, qint64>> order_;  // oldest first
};

extern const foundation::Provider<std::shared_ptr<ChatReadWatermarks>> chatReadWatermarksProvider;

}  // namespace halvoren
