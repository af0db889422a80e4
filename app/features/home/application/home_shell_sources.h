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
inline const auto homeChatListHasPeerChatsProvider = foundation::Provider<bool>::keepAlive(
    QStringLiteral("homeChatListHasPeerChatsProvider"), [](foundation::Ref&) { return false; });

// The unread total of the chats (the rail's Chats badge).
inline const auto homeChatsBadgeProvider = foundation::Provider<qint64>::keepAlive(
    QStringLiteral("homeChatsBadgeProvider"), [](foundation::Ref&) { return qint64(0); });

// The error that the chat list's latest value carries (its error, or the error kept while loading or beside
// data); null for none. A chat-area error whose cause is a module switch-off should be given as that cause.
inline const auto homeChatListErrorProvider =
    foundation::Provider<std::exception_ptr>::keepAlive(QStringLiteral("homeChatListErrorProvider"),
                                                        [](foundation::Ref&) { return std::exception_ptr(); })
        .alwaysNotify();

// The same for the contacts list.
inline const auto homeContactsListErrorProvider =
    foundation::Provider<std::exception_ptr>::keepAlive(QStringLiteral("homeContactsListErrorProvider"),
                                                        [](foundation::Ref&) { return std::exception_ptr(); })
        .alwaysNotify();

// Live numbers of the module items: small groups and ministries in the user's lists, tasks needing attention.
inline const auto homeGroupsBadgeCountProvider = foundation::Provider<int>::keepAlive(
    QStringLiteral("homeGroupsBadgeCountProvider"), [](foundation::Ref&) { return 0; });
inline const auto homeMinistriesBadgeCountProvider = foundation::Provider<int>::keepAlive(
    QStringLiteral("homeMinistriesBadgeCountProvider"), [](foundation::Ref&) { return 0; });
inline const auto homeTasksAttentionCountProvider = foundation::Provider<int>::keepAlive(
    QStringLiteral("homeTasksAttentionCountProvider"), [](foundation::Ref&) { return 0; });

}  // namespace halvoren
