// Providers of the file caches that need no settings: the avatar and storage-thumbnail caches, the decoded
// image cache and the image loader, and what they are built from (clock, base directory, HTTP transport).
//
//   auto loader = container.read(imageLoaderProvider);
//   auto avatars = container.read(avatarCacheManagerProvider);   // may be null: then load without a cache
//   auto source = mediaCacheImage(url, avatarCacheKey(key, 96), avatars);
//
// Tests override mediaCacheBaseDirectoryProvider with a temporary directory, foundation::clockProvider with a
// FakeClock and httpTransportProvider (app/core/api/api_providers.h) with a FakeHttpTransport. The media
// cache itself (with its database index and budget) is in media_cache_providers.h. UI thread only.
#pragma once

#include "app/core/api/api_providers.h"
#include "app/core/auth/media_auth_headers.h"
#include "app/core/storage/media_cache/cache_manager.h"
#include "app/core/storage/media_cache/image_loader.h"

#include "foundation/di/clock_provider.h"
#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

// Where the cache directories are made: "media" in the per-user cache location, private to this user (see
// private_cache_directory.h); a fresh private folder for this run when that one cannot be trusted; empty
// (no disk caches) when neither can be had.
QString defaultMediaCacheBaseDirectory();
extern const foundation::Provider<QString> mediaCacheBaseDirectoryProvider;

inline const QString mediaCacheName = QStringLiteral("halvorenMediaCache");
inline const QString avatarCacheName = QStringLiteral("halvorenAvatarCache");
inline const QString storageThumbCacheName = QStringLiteral("halvorenImageCache");

// The largest file the caches download: files sent through the client are at most 100 MiB (videos and
// attachments), so a larger reply is not one of ours, and any host may be asked for a file.
inline constexpr qint64 maxMediaDownloadBytes = 256LL * 1024 * 1024;

// A plain client for files (no identity headers, no interceptors) on the shared transport; replies over
// maxMediaDownloadBytes fail.
std::shared_ptr<foundation::HttpClient> makeMediaFileHttpClient(
    std::shared_ptr<foundation::HttpTransport> transport);

std::shared_ptr<CacheManager> makeAvatarCacheManager(foundation::Ref& ref);
std::shared_ptr<CacheManager> makeStorageThumbCacheManager(foundation::Ref& ref);

// Possibly null (also when there is no cache folder): consumers then load without a cache and have nothing
// to evict or empty.
extern const foundation::Provider<std::shared_ptr<CacheManager>> avatarCacheManagerProvider;

// The image loader's shared default cache: its own index file, no token. Possibly null like the avatar cache.
extern const foundation::Provider<std::shared_ptr<CacheManager>> storageThumbCacheManagerProvider;

// Possibly null ("unavailable"): eviction helpers then skip the in-memory step.
extern const foundation::Provider<std::shared_ptr<DecodedImageCache>> decodedImageCacheProvider;

// Decodes on imageWorkersProvider's pool.
extern const foundation::Provider<std::shared_ptr<ImageLoader>> imageLoaderProvider;

}  // namespace halvoren
