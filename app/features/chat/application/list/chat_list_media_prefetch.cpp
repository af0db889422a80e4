#include "app/features/chat/application/list/chat_list_media_prefetch.h"

#include "app/core/storage/media_cache/prefetch/media_prefetch_providers.h"
#include "app/features/chat/application/media_prefetch_planner.h"
#include "app/features/chat/domain/chat_media_proxy_provider.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

ChatListMediaPrefetch prefetchActivityMediaWith(foundation::Ref& ref) {
  // Both are looked up when media arrive, so a list that never sees any builds no prefetcher.
  foundation::ProviderContainer* container = &ref.container();
  return [container](const ChatActivityEvent& event, PrefetchChatKind chatKind) {
    const QList<MediaPrefetchRequest> requests =
        activityPrefetchRequests(event, chatKind, container->read(chatMediaProxyProvider));
    if (!requests.isEmpty()) container->read(mediaPrefetchCoordinatorProvider)->enqueueAll(requests);
  };
}

const foundation::Provider<ChatListMediaPrefetch> chatListMediaPrefetchProvider =
    foundation::Provider<ChatListMediaPrefetch>::keepAlive(QStringLiteral("chatListMediaPrefetchProvider"),
                                                           prefetchActivityMediaWith);

}  // namespace halvoren
