// The chat cache data access objects of the live database, one each for the process.
//
//   std::shared_ptr<ChatMessagesDao> messages = ref.watch(chatMessagesDaoProvider);
//   std::shared_ptr<OutboxDao> outbox = ref.watch(outboxDaoProvider);
//
// Keep-alive; UI thread only.
#pragma once

#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/chat/chat_content_cache_dao.h"
#include "app/core/storage/db/daos/chat/chat_folders_dao.h"
#include "app/core/storage/db/daos/chat/chat_messages_dao.h"
#include "app/core/storage/db/daos/chat/chat_meta_dao.h"
#include "app/core/storage/db/daos/chat/chats_dao.h"
#include "app/core/storage/db/daos/chat/outbox_dao.h"

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

inline const auto chatsDaoProvider = foundation::Provider<std::shared_ptr<ChatsDao>>::keepAlive(
    QStringLiteral("chatsDaoProvider"),
    [](foundation::Ref& ref) { return std::make_shared<ChatsDao>(ref.watch(appDatabaseProvider)); });

inline const auto chatMessagesDaoProvider = foundation::Provider<std::shared_ptr<ChatMessagesDao>>::keepAlive(
    QStringLiteral("chatMessagesDaoProvider"),
    [](foundation::Ref& ref) { return std::make_shared<ChatMessagesDao>(ref.watch(appDatabaseProvider)); });

inline const auto chatMetaDaoProvider = foundation::Provider<std::shared_ptr<ChatMetaDao>>::keepAlive(
    QStringLiteral("chatMetaDaoProvider"),
    [](foundation::Ref& ref) { return std::make_shared<ChatMetaDao>(ref.watch(appDatabaseProvider)); });

inline const auto chatContentCacheDaoProvider =
    foundation::Provider<std::shared_ptr<ChatContentCacheDao>>::keepAlive(
        QStringLiteral("chatContentCacheDaoProvider"), [](foundation::Ref& ref) {
          return std::make_shared<ChatContentCacheDao>(ref.watch(appDatabaseProvider));
        });

inline const auto chatFoldersDaoProvider = foundation::Provider<std::shared_ptr<ChatFoldersDao>>::keepAlive(
    QStringLiteral("chatFoldersDaoProvider"),
    [](foundation::Ref& ref) { return std::make_shared<ChatFoldersDao>(ref.watch(appDatabaseProvider)); });

inline const auto outboxDaoProvider = foundation::Provider<std::shared_ptr<OutboxDao>>::keepAlive(
    QStringLiteral("outboxDaoProvider"),
    [](foundation::Ref& ref) { return std::make_shared<OutboxDao>(ref.watch(appDatabaseProvider)); });

}  // namespace halvoren
