// The chat cache data access objects of the live database, one each for the process.
//
//   std::shared_ptr<ChatMessagesDao> messages = ref.watch(chatMessagesDaoProvider);
//   std::shared_ptr<OutboxDao> outbox = ref.watch(outboxDaoProvider);
//
// Keep-alive; UI thread only.
#pragma once

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

class ChatsDao;
class ChatMessagesDao;
class ChatMetaDao;
class ChatContentCacheDao;
class ChatFoldersDao;
class OutboxDao;

extern const foundation::Provider<std::shared_ptr<ChatsDao>> chatsDaoProvider;

extern const foundation::Provider<std::shared_ptr<ChatMessagesDao>> chatMessagesDaoProvider;

extern const foundation::Provider<std::shared_ptr<ChatMetaDao>> chatMetaDaoProvider;

extern const foundation::Provider<std::shared_ptr<ChatContentCacheDao>> chatContentCacheDaoProvider;

extern const foundation::Provider<std::shared_ptr<ChatFoldersDao>> chatFoldersDaoProvider;

extern const foundation::Provider<std::shared_ptr<OutboxDao>> outboxDaoProvider;

}  // namespace halvoren
