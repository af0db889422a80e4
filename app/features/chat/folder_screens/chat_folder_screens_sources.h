// What the folder screens read and call beyond the chats list's view sources (chat_list_view_sources.h): the
// folder sync's last refusal, and the reorder and display operations. Each defaults to the real notifier;
// tests and the gallery override them with plain values.
//
//   scope_.watch(chatFolderScreensRejectionProvider, [this](const ChatFoldersRejection& r) { render(); });
//   co_await scope_.read(chatFolderScreensOpsProvider).reorder(ids);
//
// Auto-dispose; UI thread only.
#pragma once

#include "app/features/chat/folder_state/chat_folder_display.h"
#include "app/features/chat/folder_state/chat_folders.h"
#include "app/features/chat/folder_state/chat_folders_sync.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include <functional>

namespace halvoren {

inline const auto chatFolderScreensRejectionProvider =
    foundation::Provider<ChatFoldersRejection>::autoDispose(
        QStringLiteral("chatFolderScreensRejectionProvider"),
        [](foundation::Ref& ref) { return ref.watch(chatFoldersSyncProvider); });

struct ChatFolderScreensOps {
  std::function<QCoro::Task<>(QList<QString>)> reorder;
  std::function<QCoro::Task<>(bool)> setCompactBar;
  std::function<QCoro::Task<>(bool)> setShowUnreadCounters;
  std::function<QCoro::Task<>(bool)> setShowUnreadFolder;
};

inline const auto chatFolderScreensOpsProvider = foundation::Provider<ChatFolderScreensOps>::autoDispose(
    QStringLiteral("chatFolderScreensOpsProvider"), [](foundation::Ref& ref) {
      foundation::ProviderContainer* c = &ref.container();
      ChatFolderScreensOps ops;
      ops.reorder = [c](QList<QString> ids) {
        return c->read(chatFoldersProvider.notifier())->reorder(std::move(ids));
      };
      ops.setCompactBar = [c](bool v) {
        return c->read(chatFolderDisplayProvider.notifier())->setCompactBar(v);
      };
      ops.setShowUnreadCounters = [c](bool v) {
        return c->read(chatFolderDisplayProvider.notifier())->setShowUnreadCounters(v);
      };
      ops.setShowUnreadFolder = [c](bool v) {
        return c->read(chatFolderDisplayProvider.notifier())->setShowUnreadFolder(v);
      };
      return ops;
    });

}  // namespace halvoren
