// How pages of the chat list join the rows already loaded. Each chat is listed once: a page that repeats a
// loaded chat (the list moved between two page requests) keeps the loaded row where it is. The loaded rows
// stay shared with the list given; only the new chats' rows are made.
//
//   rows = appendChatListPage(rows, page.items);                     // the next page, at the end
//   rows = spliceChatsByRecency(rows, fetchedById);                  // chats fetched by id, by recency
//
// Pure; any thread.
#pragma once

#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_rows.h"

#include <QtCore/QList>

namespace halvoren {

// `rows` followed by the page's rows whose chats are not listed yet (nor earlier in the page).
ChatRows appendChatListPage(const ChatRows& rows, const ChatRows& page);

// Each fetched row whose chat is not listed yet goes after the leading pinned rows, before the first row
// without a last message or, when it has a last message, before the first row that is older (or as old with
// a smaller chat id); at the end when there is none. Fetched rows never join the pinned run.
ChatRows spliceChatsByRecency(const ChatRows& rows, const ChatRows& fetched);

}  // namespace halvoren
