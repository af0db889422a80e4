// chatRepositoryProvider: the one ChatRepository of the signed-in client, on the shared REST client and the
// live database's chat caches.
//
//   auto repo = ref.watch(chatRepositoryProvider);
//   QList<ChatListItem> rows = co_await repo->readCachedChats(meId);
//
// Disposed when nothing watches it; rebuilt when the REST client, the database's chat objects or the clock
// change. The media caches are read (not watched) at the moment cached bytes are evicted. UI thread only.
#pragma once

#include "app/core/api/api_providers.h"
#include "app/core/storage/db/daos/chat/chat_providers.h"
#include "app/core/storage/media_cache/media_cache_providers.h"
#include "app/features/chat/data/chat_repository.h"

#include "foundation/di/clock_provider.h"
#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

// The chat list visibility rule for wire rows: groups and channels always; a personal chat only with a
// message, or when it is the saved-messages or the service chat.
inline bool isListableChatRow(const api::ChatListItemResponse& row) {
  return row.type != api::ChatType::PERSONAL || row.lastMessage.has_value() || row.savedSelf ||
         row.serviceChat;
}

inline const auto chatRepositoryProvider = foundation::Provider<std::shared_ptr<ChatRepository>>::autoDispose(
    QStringLiteral("chatRepositoryProvider"), [](foundation::Ref& ref) {
      foundation::ProviderContainer* container = &ref.container();
      ChatRepository::Links links;
      links.isListable = isListableChatRow;
      links.evictMedia =
          mediaCacheEvictor([container] { return container->read(mediaCacheManagerProvider); },
                            [container] { return container->read(storageThumbCacheManagerProvider); },
                            ref.read(decodedImageCacheProvider));
      return std::make_shared<ChatRepository>(
          ref.watch(apiClientProvider), ref.watch(chatsDaoProvider), ref.watch(chatMessagesDaoProvider),
          ref.watch(chatMetaDaoProvider), ref.watch(foundation::clockProvider), std::move(links));
    });

}  // namespace halvoren
