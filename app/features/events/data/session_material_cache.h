// sessionMaterialCacheManagerProvider: the file cache of the sessions' materials ("halvorenEventMaterialCache":
// 30 days, at most 50 files), whose downloads carry the media token to the media hosts.
//
//   std::shared_ptr<CacheManager> cache = container.read(sessionMaterialCacheManagerProvider);
//   if (cache) QString path = co_await cache->getSingleFile(url, url);
//
// Null when there is no cache folder. Kept for the container's life; UI thread only.
#pragma once

#include "app/core/storage/media_cache/cache_manager.h"

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<CacheManager>> sessionMaterialCacheManagerProvider;

}  // namespace halvoren
