#include "app/features/chat/application/chat_media_prefetch.h"

#include "app/core/storage/media_cache/prefetch/media_prefetch_coordinator.h"
#include "app/core/storage/media_cache/prefetch/media_prefetch_providers.h"
#include "app/features/chat/application/media_prefetch_planner.h"
#include "app/features/chat/domain/chat_media_proxy_provider.h"

#include "foundation/async/debug_print.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

namespace {

const QString kArea = QStringLiteral("[ChatPrefetch]");

}  // namespace

ChatMediaPrefetch chatMediaPrefetchWith(foundation::Ref& ref) {
  // Looked up when used, so a chat that never has media to fetch builds no prefetcher.
  foundation::ProviderContainer* container = &ref.container();
  ChatMediaPrefetch prefetch;
  prefetch.enqueue = [container](const QList<ChatMessage>& messages, std::optional<PrefetchChatKind> chatKind,
                                 const QString& scope, int basePriority) {
    if (container->isDisposed()) return;
    try {
      const QList<MediaPrefetchRequest> requests = collectPrefetchRequests(
          messages, container->read(chatMediaProxyProvider), chatKind, scope, basePriority);
      if (!requests.isEmpty()) container->read(mediaPrefetchCoordinatorProvider)->enqueueAll(requests);
    } catch (const std::exception& e) {
      // Only a head start: the bubbles load their media when shown.
      foundation::debugPrint(kArea + QStringLiteral(" not queued: ") + QString::fromUtf8(e.what()));
    }
  };
  prefetch.cancelScope = [container](const QString& scope) {
    if (container->isDisposed() || !container->exists(mediaPrefetchCoordinatorProvider)) return;
    container->read(mediaPrefetchCoordinatorProvider)->cancelScope(scope);
  };
  return prefetch;
}

const foundation::Provider<ChatMediaPrefetch> chatMediaPrefetchProvider =
    foundation::Provider<ChatMediaPrefetch>::keepAlive(QStringLiteral("chatMediaPrefetchProvider"),
                                                       chatMediaPrefetchWith);

}  // namespace halvoren
