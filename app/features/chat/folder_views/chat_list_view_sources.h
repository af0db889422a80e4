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

#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_membership_outcome.h"
#include "app/features/chat/domain/chat_rows.h"
#include "app/features/chat/folder_state/chat_folder_display.h"
#include "app/features/chat/folder_state/chat_folders.h"
#include "app/features/chat/folder_state/selected_chat_folder.h"
#include "app/features/chat/list/chat_list_controller.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <functional>

namespace halvoren {

inline const auto chatListViewFoldersProvider =
    foundation::Provider<foundation::AsyncValue<QList<ChatFolderDef>>>::autoDispose(
        QStringLiteral("chatListViewFoldersProvider"),
        [](foundation::Ref& ref) { return ref.watch(chatFoldersProvider); });

inline const auto chatListViewSelectedFolderProvider = foundation::Provider<ChatFolderDef>::autoDispose(
    QStringLiteral("chatListViewSelectedFolderProvider"),
    [](foundation::Ref& ref) { return ref.watch(selectedChatFolderProvider); });

inline const auto chatListViewDisplayProvider = foundation::Provider<ChatFolderDisplayPrefs>::autoDispose(
    QStringLiteral("chatListViewDisplayProvider"),
    [](foundation::Ref& ref) { return ref.watch(chatFolderDisplayProvider); });

inline const auto chatListViewRowsProvider =
    foundation::Provider<foundation::AsyncValue<ChatRows>>::autoDispose(
        QStringLiteral("chatListViewRowsProvider"),
        [](foundation::Ref& ref) { return ref.watch(chatListControllerProvider); });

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
inline const auto chatListViewOpsProvider = foundation::Provider<ChatListViewOps>::autoDispose(
    QStringLiteral("chatListViewOpsProvider"), [](foundation::Ref& ref) {
      foundation::ProviderContainer* c = &ref.container();
      ChatListViewOps ops;
      ops.selectFolder = [c](ChatFolderDef f) {
        c->read(selectedChatFolderProvider.notifier())->select(std::move(f));
      };
      ops.ensureFoldersSeeded = [c] { return c->read(chatFoldersProvider.notifier())->ensureSeeded(); };
      ops.saveFolder = [c](ChatFolderDef f) {
        return c->read(chatFoldersProvider.notifier())->saveFolder(std::move(f));
      };
      ops.deleteFolder = [c](QString id) {
        return c->read(chatFoldersProvider.notifier())->deleteFolder(std::move(id));
      };
      ops.setMuted = [c](qint64 id, bool muted) {
        return c->read(chatListControllerProvider.notifier())->setMuted(id, muted);
      };
      ops.loadMoreChats = [c] { return c->read(chatListControllerProvider.notifier())->loadMore(); };
      ops.hasMoreChats = [c] { return c->read(chatListControllerProvider.notifier())->hasMorePages(); };
      return ops;
    });

}  // namespace halvoren
