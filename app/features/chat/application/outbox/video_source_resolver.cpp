#include "app/features/chat/application/outbox/video_source_resolver.h"

#include "app/core/storage/media_cache/cache_manager.h"
#include "app/core/storage/media_cache/media_cache_providers.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

VideoSourceResolver::VideoSourceResolver(CachedLookup lookup, VideoLimit limit, Download download)
    : lookup_(std::move(lookup)), limit_(std::move(limit)), download_(std::move(download)) {}

QCoro::Task<VideoSourceDecision> VideoSourceResolver::decide(QString cacheKey,
                                                             std::optional<qint64> sizeBytes) const {
  CachedLookup lookup = lookup_;
  VideoLimit readLimit = limit_;
  std::optional<QString> cached;
  try {
    cached = co_await lookup(cacheKey);
  } catch (...) {
    cached.reset();  // a failed lookup counts as not cached
  }
  VideoSourceDecision decision;
  if (cached) {
    decision.kind = VideoSourceKind::file;
    decision.path = cached;
    co_return decision;
  }
  std::optional<qint64> limit;
  try {
    limit = readLimit();
  } catch (...) {
    limit.reset();
  }
  const bool fits = sizeBytes && limit && *sizeBytes <= *limit;
  decision.kind = fits ? VideoSourceKind::download : VideoSourceKind::network;
  decision.overLimit = sizeBytes && limit && *sizeBytes > *limit;
  co_return decision;
}

QCoro::Task<std::optional<QString>> VideoSourceResolver::downloadWithProgress(QString cacheKey,
                                                                              Progress onProgress,
                                                                              QString url) const {
  Download download = download_;
  const Progress report = onProgress ? onProgress : Progress([](std::optional<double>) {});
  std::optional<QString> path;
  try {
    path = co_await download(url, cacheKey, report);
  } catch (...) {
    path.reset();
  }
  co_return path;
}

std::shared_ptr<VideoSourceResolver> buildVideoSourceResolver(foundation::Ref& ref) {
  std::shared_ptr<CacheManager> cache = ref.watch(mediaCacheManagerProvider);
  foundation::ProviderContainer* container = &ref.container();
  auto lookup = [cache](QString key) -> QCoro::Task<std::optional<QString>> {
    return [](std::shared_ptr<CacheManager> c, QString k) -> QCoro::Task<std::optional<QString>> {
      std::optional<CachedFile> file = co_await c->getFileFromCache(k);
      co_return file ? std::optional<QString>(file->path) : std::nullopt;
    }(cache, std::move(key));
  };
  auto limit = [container]() -> std::optional<qint64> {
    if (container->isDisposed()) return std::nullopt;
    return container->read(mediaCacheBudgetControllerProvider).videoMaxBytes;
  };
  // The cache manager reports no byte counts while it downloads: the progress stays unknown until the end.
  auto download = [cache](QString url, QString key,
                          VideoSourceResolver::Progress onProgress) -> QCoro::Task<QString> {
    return [](std::shared_ptr<CacheManager> c, QString u, QString k,
              VideoSourceResolver::Progress p) -> QCoro::Task<QString> {
      p(std::nullopt);
      CachedFile file = co_await c->downloadFile(u, k);
      co_return file.path;
    }(cache, std::move(url), std::move(key), std::move(onProgress));
  };
  return std::make_shared<VideoSourceResolver>(lookup, limit, download);
}

const foundation::Provider<std::shared_ptr<VideoSourceResolver>> videoSourceResolverProvider =
    foundation::Provider<std::shared_ptr<VideoSourceResolver>>::autoDispose(
        QStringLiteral("videoSourceResolverProvider"), buildVideoSourceResolver);

}  // namespace halvoren
