// Eviction helpers: drop one cached key from a file cache and from the decoded images in memory, or every
// rendition of a list of uploads.
//
//   co_await evictCacheEntry(manager, imageCache, u"media:42:large"_s);   // file + decoded images
//   co_await evictMediaCache(manager, {42, 43}, [&] { return
//   container.read(storageThumbCacheManagerProvider); },
//                            imageCache);
//
// Eviction never fails: every step's error is swallowed (a key that is not cached is simply nothing to do).
// A missing manager or image cache skips its step. UI thread only.
#pragma once

#include "app/core/storage/media_cache/cache_manager.h"
#include "app/core/storage/media_cache/decoded_image_cache.h"

#include "foundation/async/task.h"

#include <functional>
#include <memory>

namespace halvoren {

// The square sizes a ":large" image is decoded at by the viewers; their decoded renditions go with the key.
inline constexpr int kLargeImageDecodeSides[] = {512, 1024, 1536, 2048, 2560};

QCoro::Task<> evictCacheEntry(std::shared_ptr<CacheManager> manager,
                              std::shared_ptr<DecodedImageCache> imageCache, QString key);

using CacheManagerReader = std::function<std::shared_ptr<CacheManager>()>;

// For each upload id in order: its ten "media:" keys from `manager`, then "storage-thumb:" + id from the
// storage-thumbnail manager (read once; none when reading it throws).
QCoro::Task<> evictMediaCache(std::shared_ptr<CacheManager> manager, QList<qint64> mediaUploadIds,
                              CacheManagerReader storageThumbManager,
                              std::shared_ptr<DecodedImageCache> imageCache);

}  // namespace halvoren
