// What the chat list reads from areas built beside it: the chat folder the chats tab shows, the people the
// user blocked (whose personal chats the list hides) and the active workspace. Each is a provider with a
// neutral default that the owning area overrides: no folder selected (every chat shows, nothing is topped
// up), nobody blocked, and the workspace the session is signed in to.
//
//   ProviderContainer c({chatListSelectedFolderProvider.overrideWith(
//       [](Ref& ref) { return std::optional<ChatFolderDef>(ref.watch(selectedFolderProvider)); })});
//
// Keep-alive; UI thread only.
#pragma once

#include "app/core/auth/auth_state_controller.h"
#include "app/features/chat/folders/chat_folder_def.h"

#include "foundation/di/provider.h"

#include <QtCore/QSet>

#include <optional>

namespace halvoren {

// The folder whose chats the chats tab shows; none: all chats.
inline const auto chatListSelectedFolderProvider =
    foundation::Provider<std::optional<ChatFolderDef>>::keepAlive(
        QStringLiteral("chatListSelectedFolderProvider"),
        [](foundation::Ref&) { return std::optional<ChatFolderDef>(); });

// The user ids the signed-in user blocked.
inline const auto chatListBlockedUserIdsProvider = foundation::Provider<QSet<qint64>>::keepAlive(
    QStringLiteral("chatListBlockedUserIdsProvider"), [](foundation::Ref&) { return QSet<qint64>(); });

// The active workspace's id; none without one (the list then covers all chats).
inline const auto chatListActiveWorkspaceIdProvider = foundation::Provider<std::optional<qint64>>::keepAlive(
    QStringLiteral("chatListActiveWorkspaceIdProvider"), [](foundation::Ref& ref) -> std::optional<qint64> {
      const AuthState state = ref.watch(authStateControllerProvider);
      if (state.kind() != AuthState::Kind::Authenticated) return std::nullopt;
      bool ok = false;
      const qint64 id = state.workspaceId().toLongLong(&ok);
      return ok ? std::optional<qint64>(id) : std::nullopt;
    });

}  // namespace halvoren
