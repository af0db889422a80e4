#include "app/features/chat/presentation/folder_views/chat_list_view_sources.h"

#include "app/features/chat/application/list/chat_list_controller.h"
#include "app/features/chat/domain/chat_rows.h"

namespace halvoren {

const foundation::Provider<foundation::AsyncValue<QList<ChatFolderDef>>> chatListViewFoldersProvider =
    foundation::Provider<foundation::AsyncValue<QList<ChatFolderDef>>>::autoDispose(
        QStringLiteral("chatListViewFoldersProvider"),
        [](foundation::Ref& ref) { return ref.watch(chatFoldersProvider); });

const foundation::Provider<ChatFolderDef> chatListViewSelectedFolderProvider =
    foundation::Provider<ChatFolderDef>::autoDispose(
        QStringLiteral("chatListViewSelectedFolderProvider"),
        [](foundation::Ref& ref) { return ref.watch(selectedChatFolderProvider); });

const foundation::Provider<ChatFolderDisplayPrefs> chatListViewDisplayProvider =
    foundation::Provider<ChatFolderDisplayPrefs>::autoDispose(
        QStringLiteral("chatListViewDisplayProvider"),
        [](foundation::Ref& ref) { return ref.watch(chatFolderDisplayProvider); });

const foundation::Provider<foundation::AsyncValue<ChatRows>> chatListViewRowsProvider =
    foundation::Provider<foundation::AsyncValue<ChatRows>>::autoDispose(
        QStringLiteral("chatListViewRowsProvider"),
        [](foundation::Ref& ref) { return ref.watch(chatListControllerProvider); });

const foundation::Provider<ChatListViewOps> chatListViewOpsProvider =
    foundation::Provider<ChatListViewOps>::autoDispose(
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
