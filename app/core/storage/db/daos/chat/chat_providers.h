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

extern const foundation::Provider<std::shared_ptr<ChatsDao>> chatsDaoProvider;

extern const foundation::Provider<std::shared_ptr<ChatMessagesDao>> chatMessagesDaoProvider;

extern const foundation::Provider<std::shared_ptr<ChatMetaDao>> chatMetaDaoProvider;

extern const foundation::Provider<std::shared_ptr<ChatContentCacheDao>> chatContentCacheDaoProvider;

extern const foundation::Provider<std::shared_ptr<ChatFoldersDao>> chatFoldersDaoProvider;

extern const foundation::Provider<std::shared_ptr<OutboxDao>> outboxDaoProvider;

}  // namespace halvoren
