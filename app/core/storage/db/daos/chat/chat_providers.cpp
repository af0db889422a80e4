#include "app/core/storage/db/daos/chat/chat_providers.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/chat/chat_content_cache_dao.h"
#include "app/core/storage/db/daos/chat/chat_folders_dao.h"
#include "app/core/storage/db/daos/chat/chat_messages_dao.h"
#include "app/core/storage/db/daos/chat/chat_meta_dao.h"
#include "app/core/storage/db/daos/chat/chats_dao.h"
#include "app/core/storage/db/daos/chat/outbox_dao.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<ChatsDao>> chatsDaoProvider =
    foundation::Provider<std::shared_ptr<ChatsDao>>::keepAlive(
        QStringLiteral("chatsDaoProvider"),
        [](foundation::Ref& ref) { return std::make_shared<ChatsDao>(ref.watch(appDatabaseProvider)); });

const foundation::Provider<std::shared_ptr<ChatMessagesDao>> chatMessagesDaoProvider =
    foundation::Provider<std::shared_ptr<ChatMessagesDao>>::keepAlive(
        QStringLiteral("chatMessagesDaoProvider"), [](foundation::Ref& ref) {
          return std::make_shared<ChatMessagesDao>(ref.watch(appDatabaseProvider));
        });

const foundation::Provider<std::shared_ptr<ChatMetaDao>> chatMetaDaoProvider =
    foundation::Provider<std::shared_ptr<ChatMetaDao>>::keepAlive(
        QStringLiteral("chatMetaDaoProvider"),
        [](foundation::Ref& ref) { return std::make_shared<ChatMetaDao>(ref.watch(appDatabaseProvider)); });

const foundation::Provider<std::shared_ptr<ChatContentCacheDao>> chatContentCacheDaoProvider =
    foundation::Provider<std::shared_ptr<ChatContentCacheDao>>::keepAlive(
        QStringLiteral("chatContentCacheDaoProvider"), [](foundation::Ref& ref) {
          return std::make_shared<ChatContentCacheDao>(ref.watch(appDatabaseProvider));
        });

const foundation::Provider<std::shared_ptr<ChatFoldersDao>> chatFoldersDaoProvider =
    foundation::Provider<std::shared_ptr<ChatFoldersDao>>::keepAlive(
        QStringLiteral("chatFoldersDaoProvider"), [](foundation::Ref& ref) {
          return std::make_shared<ChatFoldersDao>(ref.watch(appDatabaseProvider));
        });

const foundation::Provider<std::shared_ptr<OutboxDao>> outboxDaoProvider =
    foundation::Provider<std::shared_ptr<OutboxDao>>::keepAlive(
        QStringLiteral("outboxDaoProvider"),
        [](foundation::Ref& ref) { return std::make_shared<OutboxDao>(ref.watch(appDatabaseProvider)); });

}  // namespace halvoren
