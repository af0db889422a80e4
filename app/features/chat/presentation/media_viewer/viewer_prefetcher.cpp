#include "app/features/chat/presentation/media_viewer/viewer_prefetcher.h"

#include "app/core/storage/media_cache/cache_manager.h"

#include "foundation/async/spawn.h"

namespace halvoren {

ViewerPrefetcher::ViewerPrefetcher(std::optional<ViewerPrefetchCache> cache) : cache_(std::move(cache)) {}

ViewerPrefetcher::~ViewerPrefetcher() { dispose(); }

std::optional<ViewerPrefetchCache> ViewerPrefetcher::overCache(std::shared_ptr<CacheManager> cache) {
  if (!cache) return std::nullopt;
  ViewerPrefetchCache c;
  c.holds = [cache](QString key) -> QCoro::Task<bool> {
    return [](std::shared_ptr<CacheManager> manager, QString k) -> QCoro::Task<bool> {
      const std::optional<CachedFile> held = co_await manager->getFileFromCache(k);
      co_return held.has_value();
    }(cache, std::move(key));
  };
  c.download = [cache](QString url, QString key) -> QCoro::Task<> {
    return [](std::shared_ptr<CacheManager> manager, QString u, QString k) -> QCoro::Task<> {
      co_await manager->downloadFile(u, k);
    }(cache, std::move(url), std::move(key));
  };
  return c;
}

void ViewerPrefetcher::warm(const QList<ViewerPrefetchTarget>& targets) {
  if (disposed_ || !cache_) return;
  queue_.clear();
  for (const ViewerPrefetchTarget& t : targets) {
    if (!taken_.contains(t.key())) queue_.push_back(t);
  }
  pump();
}

void ViewerPrefetcher::pump() {
  while (!disposed_ && inFlight_ < kMaxConcurrent && !queue_.empty()) {
    ViewerPrefetchTarget target = queue_.front();
    queue_.pop_front();
    const QString key = target.key();
    if (taken_.contains(key)) continue;
    taken_.insert(key);
    ++inFlight_;
    foundation::spawn(warmOne(std::move(target)), QStringLiteral("[MediaViewer]"));
  }
}

QCoro::Task<> ViewerPrefetcher::warmOne(ViewerPrefetchTarget target) {
  auto alive = lifetime_.token();
  const ViewerPrefetchCache cache = *cache_;
  const QString key = target.key();
  const QString storeKey = target.cacheKey.value_or(target.url);
  try {
    const bool held = co_await cache.holds(key);
    if (!held && alive && !disposed_) co_await cache.download(target.url, storeKey);
  } catch (...) {
    // A photo that cannot be fetched ahead is fetched again when its page shows.
  }
  if (!alive) co_return;
  --inFlight_;
  pump();
}

void ViewerPrefetcher::dispose() {
  disposed_ = true;
  queue_.clear();
}

}  // namespace halvoren
