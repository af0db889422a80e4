// The chat list's doors for the screens and sources built around it (archive, folders, search): refresh the
// list quietly, put a row back or take one out without waiting for the next page. Each is a provider so that
// tests give their own; the defaults reach the chat list controller when one is running and do nothing when
// none is (nobody shows the list, so nothing is stale).
//
//   co_await container.read(chatListRefreshProvider)();                 // after an unarchive
//   container.read(chatListLinkProvider).insertRow(row);                 // the row shows again at once
//   container.read(chatListLinkProvider).removeRow(chatId);              // archived elsewhere
//
// UI thread only.
#pragma once

#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_rows.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>

#include <functional>
#include <optional>

namespace halvoren {

struct ChatListLink {
  // Puts the row among the loaded rows by recency, after the pinned rows (a pinned row goes first); nothing
  // when the chat is listed already or the list has not loaded.
  std::function<void(ChatListItem row)> insertRow;
  // Takes the chat's row out; nothing when it is not listed.
  std::function<void(qint64 chatId)> removeRow;
  // The rows the list shows now; none when no list is running or it has not loaded.
  std::function<std::optional<ChatRows>()> loadedRows;
  // The user's own message was sent in that chat: its row shows it and moves to the front.
  std::function<void(qint64 chatId, const QString& type, const QString& text)> noteOwnMessageSent;
  // An open chat has read the chat: its row's unread badge goes.
  std::function<void(qint64 chatId)> clearUnread;
};

// One quiet refresh of the first page; completes when it has run (at once when no list is running).
using ChatListRefresh = std::function<QCoro::Task<>()>;

ChatListLink chatListLinkOf(foundation::ProviderContainer& container);
ChatListRefresh chatListRefreshOf(foundation::ProviderContainer& container);

extern const foundation::Provider<ChatListLink> chatListLinkProvider;

extern const foundation::Provider<ChatListRefresh> chatListRefreshProvider;

}  // namespace halvoren
