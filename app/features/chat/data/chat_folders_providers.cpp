#include "app/features/chat/data/chat_folders_providers.h"
#include "app/core/storage/db/app_database.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<ChatFoldersStore>> chatFoldersStoreProvider =
    foundation::Provider<std::shared_ptr<ChatFoldersStore>>::keepAlive(
        QStringLiteral("chatFoldersStoreProvider"), [](foundation::Ref& ref) {
          return std::make_shared<ChatFoldersStore>(
              ref.watch(appDatabaseProvider), ref.watch(chatFoldersDaoProvider), ref.watch(kvDaoProvider),
              ref.watch(foundation::clockProvider));
        });

const foundation::Provider<std::shared_ptr<ChatFoldersRepository>> chatFoldersRepositoryProvider =
    foundation::Provider<std::shared_ptr<ChatFoldersRepository>>::keepAlive(
        QStringLiteral("chatFoldersRepositoryProvider"), [](foundation::Ref& ref) {
          return std::make_shared<ChatFoldersRepository>(
              std::make_shared<api::ChatFolderApi>(ref.watch(apiClientProvider)),
              ref.watch(chatFoldersStoreProvider));
        });

}  // namespace halvoren
