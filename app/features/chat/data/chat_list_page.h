// ChatListPage: one page of the chat list as the repository loads it, with the cursor of the next page.
//
//   ChatListPage page = co_await repo->listChats(meId, ChatListRequest{.cursor = next});
//   if (page.hasMore) more = co_await repo->listChats(meId, ChatListRequest{.cursor = page.nextCursor});
//
// A plain value; any thread.
#pragma once

#include "app/features/chat/domain/chat_list_item.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct ChatListPage {
  QList<ChatListItem> items;  // the listable rows, in the reply's order
  std::optional<QString> nextCursor;
  bool hasMore = false;
};

}  // namespace halvoren
