// The facts the home shell reads from areas that are built separately — the chat list, the contacts list,
// the live counters of groups, ministries and tasks — each as a provider with a neutral default that the
// owning area overrides at start-up.
//
//   ProviderContainer c({homeChatsBadgeProvider.overrideWith(
//       [](Ref& ref) { return ref.watch(chatsTabBadgeProvider); })});          // the chat area's unread
//       total
//
// Defaults: no chat besides saved messages, no unread chats, no list errors, counters 0 — what the shell
// shows while those lists have not loaded. The error providers notify on every value, so that each new list
// value carrying an error is seen. Keep-alive; UI thread only.
#pragma once

#include "foundation/di/provider.h"

#include <exception>

namespace halvoren {

// The loaded chat list holds at least one chat that is not the user's saved-messages chat.
extern const foundation::Provider<bool> homeChatListHasPeerChatsProvider;

// The unread total of the chats (the rail's Chats badge).
extern const foundation::Provider<qint64> homeChatsBadgeProvider;

// The error that the chat list's latest value carries (its error, or the error kept while loading or beside
// data); null for none. A chat-area error whose cause is a module switch-off should be given as that cause.
extern const foundation::Provider<std::exception_ptr> homeChatListErrorProvider;

// The same for the contacts list.
extern const foundation::Provider<std::exception_ptr> homeContactsListErrorProvider;

// Live numbers of the module items: small groups and ministries in the user's lists, tasks needing attention.
extern const foundation::Provider<int> homeGroupsBadgeCountProvider;
extern const foundation::Provider<int> homeMinistriesBadgeCountProvider;
extern const foundation::Provider<int> homeTasksAttentionCountProvider;

}  // namespace halvoren
