// ChatRowsPart: the first rows of the chat list's cache, read alone so that a screen shows them before the
// rest is decoded, and whether they are all the cache holds.
//
//   ChatRowsPart first = co_await repo->readFirstCachedChats(meId, 40);
//   if (!first.complete) { /* the rest: readCachedChats, once the first rows are on screen */ }
//
// A plain value.
#pragma once

#include "app/features/chat/domain/chat_list_item.h"

#include <QtCore/QList>

namespace halvoren {

struct ChatRowsPart {
  QList<ChatListItem> items;
  // Of the chats asked for beside the first rows, those whose rows come after them in the cache.
  QList<qint64> laterIds;
  bool complete = true;
};

}  // namespace halvoren
