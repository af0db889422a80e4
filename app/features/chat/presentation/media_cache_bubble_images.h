// MediaCacheBubbleImages: the bubble image source of the running client — pictures come through the media
// cache's image loader (downloaded once into the file cache, decoded at the tile's size, kept in the decoded
// image cache), so a picture scrolled back into view paints at once.
//
//   auto images = std::make_shared<MediaCacheBubbleImages>(container.read(imageLoaderProvider),
//                                                          container.read(mediaCacheManagerProvider));
//   BubbleMessageRowBuilder builder({images, proxy});
//
// A picture that fails to load is not asked for again (its tile keeps the placeholder). Local files of
// messages still being sent show the placeholder. UI thread; keep it in a shared_ptr (loads hold a weak one).
#pragma once

#include "app/features/chat/presentation/bubble_image_source.h"

#include <QtCore/QSet>

#include <memory>

namespace halvoren {

class CacheManager;
class ImageLoader;

class MediaCacheBubbleImages : public BubbleImageSource,
                               public std::enable_shared_from_this<MediaCacheBubbleImages> {
 public:
  MediaCacheBubbleImages(std::shared_ptr<ImageLoader> loader, std::shared_ptr<CacheManager> manager);

  std::optional<QImage> image(const QString& url, const std::optional<QString>& cacheKey, int maxSide,
                              std::function<void()> ready) override;

 private:
  std::shared_ptr<ImageLoader> loader_;
  std::shared_ptr<CacheManager> manager_;
  QSet<QString> loading_;
  QSet<QString> failed_;

  friend struct MediaCacheBubbleImagesLoad;
};

}  // namespace halvoren
