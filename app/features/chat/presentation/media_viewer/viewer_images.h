// ViewerImages: how the media viewer's pages get their pictures: photos decoded within the viewer's decode
// edge, thumbnails and posters, each through the media cache under its key (a plain network image without a
// key or a cache), or read from disk when the address is a local file path.
//
//   auto images = std::make_shared<ViewerImages>(loader, cache, viewerDecodeEdgeFor(screen, dpr));
//   QImage photo = co_await images->photo(item);          // throws when it cannot be had
//   images->warmPhoto(item);                              // the neighbour prefetch: decode ahead, errors
//   ignored
//
// The decoded images are shared with the loader's memory cache, so a photo decoded ahead shows at once.
// UI thread only.
#pragma once

#include "app/core/storage/media_cache/image_loader.h"
#include "app/features/chat/presentation/media_viewer/media_item.h"

#include "foundation/async/task.h"

#include <QtGui/QImage>

#include <memory>
#include <optional>

namespace halvoren {

class CacheManager;

class ViewerImages {
 public:
  ViewerImages(std::shared_ptr<ImageLoader> loader, std::shared_ptr<CacheManager> cache, int decodeEdge);

  QCoro::Task<QImage> photo(MediaItem item);
  // The thumbnail (for a photo) or the poster (for a video); a null image when there is none or it fails.
  QCoro::Task<QImage> standIn(MediaItem item);
  // A photo already decoded, without waiting; none when it is not in memory.
  std::optional<QImage> cachedPhoto(const MediaItem& item) const;
  void warmPhoto(const MediaItem& item);
  const std::shared_ptr<CacheManager>& cache() const { return cache_; }
  int decodeEdge() const { return decodeEdge_; }

 private:
  QCoro::Task<QImage> fetch(QString url, std::optional<QString> key, int maxSide);

  std::shared_ptr<ImageLoader> loader_;
  std::shared_ptr<CacheManager> cache_;
  int decodeEdge_;
};

}  // namespace halvoren
