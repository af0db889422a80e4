// chatRepositoryProvider: the one ChatRepository of the signed-in client, on the shared REST client and the
// live database's chat caches.
//
//   auto repo = ref.watch(chatRepositoryProvider);
//   QList<ChatListItem> rows = co_await repo->readCachedChats(meId);
//
// Disposed when nothing watches it; rebuilt when the REST client, the database's chat objects, the list scope
// store (which keeps the row cache's tag) or the clock change. The media caches are read (not watched) at the
// moment cached bytes are evicted. UI thread only.
#pragma once

#include "app/core/api/api_providers.h"
#include "app/core/lists/list_scope_store.h"
#include "app/core/storage/db/daos/chat/chat_providers.h"
#include "app/core/storage/media_cache/media_cache_providers.h"
#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/data/chat_unread_snapshot.h"
#include "app/features/chat/domain/chat_list_visibility.h"

#include "foundation/di/clock_provider.h"
#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<ChatRepository>> chatRepositoryProvider;

}  // namespace halvoren
