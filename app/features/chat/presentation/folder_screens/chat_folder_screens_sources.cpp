#include "app/features/chat/presentation/folder_screens/chat_folder_screens_sources.h"

namespace halvoren {

const foundation::Provider<ChatFoldersRejection> chatFolderScreensRejectionProvider =
    foundation::Provider<ChatFoldersRejection>::autoDispose(
        QStringLiteral("chatFolderScreensRejectionProvider"),
        [](foundation::Ref& ref) { return ref.watch(chatFoldersSyncProvider); });

const foundation::Provider<ChatFolderScreensOps> chatFolderScreensOpsProvider =
    foundation::Provider<ChatFolderScreensOps>::autoDispose(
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
