// The smaller look-ups around the chats list, each an auto-dispose family that lives while a screen
// watches it:
// - chatListSearchResultsProvider(query): the server's hits for the chats search, 350 ms after the query
//   settled (on the injected clock); fewer than 2 characters, a disposal during the wait or a refusal
//   (ChatException) give no hits;
// - commonChatsProvider(userId): the chats the current user shares with that user;
// - personalChatIdForProvider(userId): the personal chat with that user — from the loaded chats list when
//   it holds one, else asked of the server; none when there is none.
//
//   auto hits = ref.watch(chatListSearchResultsProvider(u"choir"_s));   // AsyncValue<QList<ChatListItem>>
//
// chatListLoadedRowsProvider is the seam through which the chats list offers its current rows (none until
// start-up joins it). UI thread only.
#pragma once

#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_rows.h"

#include "foundation/async/duration.h"
#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>

namespace halvoren {

inline constexpr foundation::Duration kChatListSearchDebounce{350};
inline constexpr int kChatListSearchPageSize = 50;

using ChatListLoadedRows = std::function<std::optional<ChatRows>()>;
extern const foundation::Provider<ChatListLoadedRows> chatListLoadedRowsProvider;

QCoro::Task<QList<ChatListItem>> chatListSearchResults(foundation::Ref ref, QString query);
extern const foundation::FutureFamily<QList<ChatListItem>, QString> chatListSearchResultsProvider;

QCoro::Task<QList<ChatListItem>> commonChats(foundation::Ref ref, qint64 userId);
extern const foundation::FutureFamily<QList<ChatListItem>, qint64> commonChatsProvider;

// The first row that is not a group and whose peer is `userId`.
std::optional<ChatListItem> existingPersonalChatFor(const ChatRows& rows, qint64 userId);

QCoro::Task<std::optional<qint64>> personalChatIdFor(foundation::Ref ref, std::optional<qint64> userId);
extern const foundation::FutureFamily<std::optional<qint64>, std::optional<qint64>> personalChatIdForProvider;

}  // namespace halvoren
