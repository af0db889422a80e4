// MediaCacheAvatarImages: AvatarImages served by the media cache: the image loader, through the avatar cache
// when there is one (plain network images otherwise), with the environment's REST and content-delivery bases.
//
//   setAvatarImages(window, avatarImagesFrom(container));      // once, by the root view
//
// UI thread only.
#pragma once

#include "app/core/ui/media/avatar_images.h"

namespace halvoren::foundation {
class ProviderContainer;
}

namespace halvoren {

class CacheManager;
class ImageLoader;

class MediaCacheAvatarImages : public AvatarImages {
 public:
  // `avatarCache` may be null: images then load as plain network images without caching.
  MediaCacheAvatarImages(std::shared_ptr<ImageLoader> loader, std::shared_ptr<CacheManager> avatarCache,
                         MediaUrlBases bases);

  MediaUrlBases urlBases() const override { return bases_; }
  std::optional<QImage> cached(const QString& url, const std::optional<QString>& cacheKey,
                               int maxSide) const override;
  QCoro::Task<QImage> load(QString url, std::optional<QString> cacheKey, int maxSide) override;

 private:
  std::shared_ptr<ImageLoader> loader_;
  std::shared_ptr<CacheManager> avatarCache_;
  MediaUrlBases bases_;
};

// Built from imageLoaderProvider, avatarCacheManagerProvider and appEnvironmentProvider of `container`.
std::shared_ptr<AvatarImages> avatarImagesFrom(foundation::ProviderContainer& container);

}  // namespace halvoren
