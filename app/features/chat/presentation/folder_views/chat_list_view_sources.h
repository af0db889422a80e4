// What the chats list's views (folder bar, folder sheets, rows, the notifications switch) read of the folder
// state and the chats list, and the operations they call. Each provider defaults to the real source — the
// ChatFolders notifier, the selected folder, the display preferences, the ChatListController — so that the
// views watch exactly what those hold; tests and the gallery override them with plain values.
//
//   scope_.watch(chatListViewRowsProvider, [this](const AsyncValue<ChatRows>& rows) { … });
//   auto ops = scope_.read(chatListViewOpsProvider);
//   co_await ops.setMuted(chatId, true);
//
// Auto-dispose; UI thread only.
#pragma once

#include "app/features/chat/application/folder_state/chat_folder_display.h"
#include "app/features/chat/application/folder_state/chat_folders.h"
#include "app/features/chat/application/folder_state/selected_chat_folder.h"
#include "app/features/chat/domain/chat_membership_outcome.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <functional>

namespace halvoren {

class ChatRows;

extern const foundation::Provider<foundation::AsyncValue<QList<ChatFolderDef>>> chatListViewFoldersProvider;

extern const foundation::Provider<ChatFolderDef> chatListViewSelectedFolderProvider;

extern const foundation::Provider<ChatFolderDisplayPrefs> chatListViewDisplayProvider;

extern const foundation::Provider<foundation::AsyncValue<ChatRows>> chatListViewRowsProvider;

struct ChatListViewOps {
  std::function<void(ChatFolderDef)> selectFolder;
  std::function<QCoro::Task<>()> ensureFoldersSeeded;
  std::function<QCoro::Task<>(ChatFolderDef)> saveFolder;
  std::function<QCoro::Task<>(QString)> deleteFolder;
  std::function<QCoro::Task<ChatMembershipOutcome>(qint64, bool)> setMuted;
  std::function<QCoro::Task<>()> loadMoreChats;
  std::function<bool()> hasMoreChats;
};

// The operations read their notifier when called, so they never hold on to one that has been rebuilt.
extern const foundation::Provider<ChatListViewOps> chatListViewOpsProvider;

}  // namespace halvoren
