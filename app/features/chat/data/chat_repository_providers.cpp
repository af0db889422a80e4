#include "app/features/chat/data/chat_repository_providers.h"
#include "app/core/api/api_providers.h"
#include "app/core/lists/list_scope_store.h"
#include "app/core/storage/db/daos/chat/chat_messages_dao.h"
#include "app/core/storage/db/daos/chat/chat_meta_dao.h"
#include "app/core/storage/db/daos/chat/chat_providers.h"
#include "app/core/storage/db/daos/chat/chats_dao.h"
#include "app/core/storage/media_cache/media_cache_providers.h"
#include "app/core/storage/media_cache/media_file_cache_providers.h"
#include "app/features/chat/data/chat_message_cache.h"
#include "app/features/chat/data/chat_unread_snapshot.h"
#include "app/features/chat/data/outbox_file_store_providers.h"
#include "app/features/chat/data/outbox_message_store.h"
#include "app/features/chat/domain/chat_list_visibility.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/container_reader.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<ChatRepository>> chatRepositoryProvider =
    foundation::Provider<std::shared_ptr<ChatRepository>>::autoDispose(
        QStringLiteral("chatRepositoryProvider"), [](foundation::Ref& ref) {
          ChatRepository::Links links;
          links.isListable = isListableChat;
          // The server's unread counts of each first page, for the list's unread totals.
          links.replaceServerUnread =
              [snapshot = ref.read(serverUnreadSnapshotProvider)](QHash<qint64, qint64> counts) {
                snapshot->replace(std::move(counts));
              };
          std::shared_ptr<ListScopeStore> scopes = ref.watch(listScopeStoreProvider);
          links.readChatsCacheTag = [scopes] { return scopes->readChatsCacheTag(); };
          links.saveChatsCacheTag = [scopes](QString tag) {
            return scopes->saveChatsCacheTag(std::move(tag));
          };
          // The repository's coroutines can resume after the container has gone (a reply landing as the
          // client signs out or closes): these reads then throw, and the repository carries on without them.
          links.evictMedia =
              mediaCacheEvictor(foundation::containerReader(ref, mediaCacheManagerProvider),
                                foundation::containerReader(ref, storageThumbCacheManagerProvider),
                                ref.read(decodedImageCacheProvider));
          // Made when a list is built, so that the repository does not need the app's folders, which only the
          // outbox's files do.
          links.outboxStore = [outboxDao = foundation::containerReader(ref, outboxDaoProvider),
                               files = foundation::containerReader(ref, outboxFileStoreProvider)] {
            return std::make_shared<OutboxMessageStore>(outboxDao(), files());
          };
          return std::make_shared<ChatRepository>(
              ref.watch(apiClientProvider), ref.watch(chatsDaoProvider), ref.watch(chatMessagesDaoProvider),
              ref.watch(chatMetaDaoProvider), ref.watch(foundation::clockProvider), std::move(links));
        });

}  // namespace halvoren
