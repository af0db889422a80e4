#include "app/core/storage/media_cache/media_cache_eviction.h"

#include "app/core/storage/media_cache/media_cache_keys.h"

namespace halvoren {

QCoro::Task<> evictCacheEntry(std::shared_ptr<CacheManager> manager,
                              std::shared_ptr<DecodedImageCache> imageCache, QString key) {
  if (manager) {
    try {
      co_await manager->removeFile(key);
    } catch (...) {
      // A key that cannot be removed now is removed by a later trim or cleanup.
    }
  }
  if (imageCache) {
    try {
      imageCache->evict({key, 0});
      if (key.endsWith(QStringLiteral(":large"))) {
        for (int side : kLargeImageDecodeSides) imageCache->evict({key, side});
      }
    } catch (...) {
    }
  }
}

QCoro::Task<> evictMediaCache(std::shared_ptr<CacheManager> manager, QList<qint64> mediaUploadIds,
                              CacheManagerReader storageThumbManager,
                              std::shared_ptr<DecodedImageCache> imageCache) {
  if (mediaUploadIds.isEmpty()) co_return;
  std::shared_ptr<CacheManager> thumbs;
  try {
    if (storageThumbManager) thumbs = storageThumbManager();
  } catch (...) {
    thumbs = nullptr;
  }
  for (qint64 id : mediaUploadIds) {
    for (MediaCacheVariant variant : allMediaCacheVariants()) {
      co_await evictCacheEntry(manager, imageCache, mediaCacheKey(id, variant));
    }
    co_await evictCacheEntry(thumbs, imageCache, storageThumbCacheKey(QString::number(id)));
  }
}

}  // namespace halvoren
