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

#include "app/features/chat/data/chat_repository.h"

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<ChatRepository>> chatRepositoryProvider;

}  // namespace halvoren
