#include "app/main/media_cache_avatar_images.h"

#include "app/core/config/config_providers.h"
#include "app/core/storage/media_cache/image_loader.h"
#include "app/core/storage/media_cache/media_file_cache_providers.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

MediaCacheAvatarImages::MediaCacheAvatarImages(std::shared_ptr<ImageLoader> loader,
                                               std::shared_ptr<CacheManager> avatarCache, MediaUrlBases bases)
    : loader_(std::move(loader)), avatarCache_(std::move(avatarCache)), bases_(std::move(bases)) {}

std::optional<QImage> MediaCacheAvatarImages::cached(const QString& url,
                                                     const std::optional<QString>& cacheKey,
                                                     int maxSide) const {
  return loader_->cached(mediaCacheImage(url, cacheKey, avatarCache_), maxSide);
}

QCoro::Task<QImage> MediaCacheAvatarImages::load(QString url, std::optional<QString> cacheKey, int maxSide) {
  // The loader outlives this call through its own shared_ptr even if these images are replaced meanwhile.
  auto loader = loader_;
  co_return co_await loader->load(mediaCacheImage(std::move(url), std::move(cacheKey), avatarCache_),
                                  maxSide);
}

std::shared_ptr<AvatarImages> avatarImagesFrom(foundation::ProviderContainer& container) {
  const AppEnvironment environment = container.read(appEnvironmentProvider);
  return std::make_shared<MediaCacheAvatarImages>(
      container.read(imageLoaderProvider), container.read(avatarCacheManagerProvider),
      MediaUrlBases{environment.apiBaseUrl(), environment.cdnBaseUrl()});
}

}  // namespace halvoren
