// The facts the home shell reads from areas that are built separately — the chat list, the contacts list,
// the live counters of groups, ministries and tasks — each as a provider with a neutral default that the
// owning area overrides at start-up.
//
//   ProviderContainer c({homeChatsBadgeProvider.overrideWith([](Ref& ref) {  // the chat area's unread total
//     return HomeBadgeCount{ref.watch(chatsTabUnreadCountProvider),
//                           ref.watch(listSyncStatusProvider(u"chats"_s)).synced};
//   })});
//
// Defaults: no chat besides saved messages, no unread chats, no list errors, counters 0 whose first load is
// not done — what the shell shows while those lists have not loaded. The error providers notify on every
// value, so that each new list value carrying an error is seen. Keep-alive; UI thread only.
#pragma once

#include "foundation/di/provider.h"

#include <QtCore/QtGlobal>

#include <exception>

namespace halvoren {

// A badge's number and whether its first load is done: the count stored on the device, then the first sync's.
// Until then the number changes as the list comes in, which is no news to tell the member.
struct HomeBadgeCount {
  qint64 count = 0;
  bool firstLoadDone = false;

  bool operator==(const HomeBadgeCount&) const = default;
};

// The loaded chat list holds at least one chat that is not the user's saved-messages chat.
extern const foundation::Provider<bool> homeChatListHasPeerChatsProvider;

// The unread total of the chats (the rail's Chats badge).
extern const foundation::Provider<HomeBadgeCount> homeChatsBadgeProvider;

// The error that the chat list's latest value carries (its error, or the error kept while loading or beside
// data); null for none. A chat-area error whose cause is a module switch-off should be given as that cause.
extern const foundation::Provider<std::exception_ptr> homeChatListErrorProvider;

// The same for the contacts list.
extern const foundation::Provider<std::exception_ptr> homeContactsListErrorProvider;

// Live numbers of the module items: small groups and ministries in the user's lists, tasks needing attention.
extern const foundation::Provider<HomeBadgeCount> homeGroupsBadgeCountProvider;
extern const foundation::Provider<HomeBadgeCount> homeMinistriesBadgeCountProvider;
extern const foundation::Provider<HomeBadgeCount> homeTasksAttentionCountProvider;

}  // namespace halvoren
