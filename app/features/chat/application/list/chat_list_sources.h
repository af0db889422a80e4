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
#include "app/features/chat/domain/folders/chat_folder_def.h"

#include "foundation/di/provider.h"

#include <QtCore/QSet>

#include <optional>

namespace halvoren {

// The folder whose chats the chats tab shows; none: all chats.
extern const foundation::Provider<std::optional<ChatFolderDef>> chatListSelectedFolderProvider;

// The user ids the signed-in user blocked.
extern const foundation::Provider<QSet<qint64>> chatListBlockedUserIdsProvider;

// The active workspace's id; none without one (the list then covers all chats).
extern const foundation::Provider<std::optional<qint64>> chatListActiveWorkspaceIdProvider;

}  // namespace halvoren
