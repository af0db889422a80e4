// Providers of the media cache: its DAO and database index, the cache manager itself, and the janitor.
//
//   auto media = container.read(mediaCacheManagerProvider);
//   QString path = co_await media->getSingleFile(url, mediaCacheKey(42, MediaCacheVariant::preview));
//   foundation::spawn(container.read(mediaCacheJanitorProvider)->trim(), u"[MediaCacheJanitor]"_s);
//
// The media cache manager is rebuilt when its index (the database) or the media token source changes. The
// janitor trims whenever the budget changes after its first value. All keep-alive; UI thread only. The
// providers that need no database (avatar cache, image loader) are in media_file_cache_providers.h.
#pragma once

#include "app/core/storage/media_cache/media_cache_budget_controller.h"
#include "app/core/storage/media_cache/media_file_cache_providers.h"

#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include <memory>

namespace halvoren {

class CacheManager;
class MediaCacheDao;
class MediaCacheIndexRepository;
class MediaCacheJanitor;

std::shared_ptr<MediaCacheDao> makeMediaCacheDao(foundation::Ref& ref);
std::shared_ptr<MediaCacheIndexRepository> makeMediaCacheIndexRepository(foundation::Ref& ref);
std::shared_ptr<CacheManager> makeMediaCacheManager(foundation::Ref& ref);
std::shared_ptr<MediaCacheJanitor> makeMediaCacheJanitor(foundation::Ref& ref);

extern const foundation::Provider<std::shared_ptr<MediaCacheDao>> mediaCacheDaoProvider;

extern const foundation::Provider<std::shared_ptr<MediaCacheIndexRepository>>
    mediaCacheIndexRepositoryProvider;

extern const foundation::Provider<std::shared_ptr<CacheManager>> mediaCacheManagerProvider;

extern const foundation::Provider<std::shared_ptr<MediaCacheJanitor>> mediaCacheJanitorProvider;

// The session reset's step for the file caches: empties the media, avatar and storage-thumbnail caches and
// the decoded images in memory; every failure (also of reading a provider) is ignored.
QCoro::Task<> emptyMediaFileCaches(foundation::ProviderContainer& container);

}  // namespace halvoren
