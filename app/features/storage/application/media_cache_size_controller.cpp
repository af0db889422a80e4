#include "app/features/storage/application/media_cache_size_controller.h"

#include "app/core/storage/media_cache/media_cache_providers.h"

namespace halvoren {

namespace {

QCoro::Task<MediaCacheBreakdown> measureMediaCache(foundation::Ref ref) {
  std::shared_ptr<MediaCacheJanitor> janitor = ref.watch(mediaCacheJanitorProvider);
  co_return co_await janitor->breakdown();
}

}  // namespace

const foundation::FutureProvider<MediaCacheBreakdown> mediaCacheSizeProvider =
    foundation::FutureProvider<MediaCacheBreakdown>::autoDispose(QStringLiteral("mediaCacheSizeProvider"),
                                                                 measureMediaCache);

}  // namespace halvoren
