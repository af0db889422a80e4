// MessageHistoryPage: one page of a chat's history as the repository loads it, with the cursor of the next
// (older) page.
//
//   MessageHistoryPage page = co_await repo->loadHistory(chatId, meId);
//   if (page.hasMore) older = co_await repo->loadHistory(chatId, meId, page.nextCursor);
//
// A plain value; any thread.
#pragma once

#include "app/features/chat/domain/chat_message.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct MessageHistoryPage {
  QList<ChatMessage> messages;  // in the reply's order (newest first)
  std::optional<QString> nextCursor;
  bool hasMore = false;
};

}  // namespace halvoren
