// What the folder screens read and call beyond the chats list's view sources (chat_list_view_sources.h): the
// folder sync's last refusal, and the reorder and display operations. Each defaults to the real notifier;
// tests and the gallery override them with plain values.
//
//   scope_.watch(chatFolderScreensRejectionProvider, [this](const ChatFoldersRejection& r) { render(); });
//   co_await scope_.read(chatFolderScreensOpsProvider).reorder(ids);
//
// Auto-dispose; UI thread only.
#pragma once

#include "app/features/chat/application/folder_state/chat_folder_display.h"
#include "app/features/chat/application/folder_state/chat_folders.h"
#include "app/features/chat/application/folder_state/chat_folders_sync.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include <functional>

namespace halvoren {

extern const foundation::Provider<ChatFoldersRejection> chatFolderScreensRejectionProvider;

struct ChatFolderScreensOps {
  std::function<QCoro::Task<>(QList<QString>)> reorder;
  std::function<QCoro::Task<>(bool)> setCompactBar;
  std::function<QCoro::Task<>(bool)> setShowUnreadCounters;
  std::function<QCoro::Task<>(bool)> setShowUnreadFolder;
};

extern const foundation::Provider<ChatFolderScreensOps> chatFolderScreensOpsProvider;

}  // namespace halvoren
