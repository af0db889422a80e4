// ImageLoader: loads an image from an ImageSource and decodes it at a capped size, keeping decoded images in
// a DecodedImageCache so that a second request for the same key and cap costs nothing.
//
// Usage (avatars, viewers, chat media):
//   auto loader = container.read(imageLoaderProvider);
//   auto source = mediaCacheImage(url, avatarCacheKey(key, 96), container.read(avatarCacheManagerProvider));
//   if (auto hit = loader->cached(source, 96)) show(*hit);          // synchronous, no flicker
//   QImage image = co_await loader->load(source, 96);               // throws when it cannot be
//   fetched/decoded loader->imageCache()->evictKey(*source.cacheKey);               // after the avatar
//   changed
//
// `maxSide` caps the longer side in pixels (device pixels: multiply by the device pixel ratio yourself);
// 0 decodes at natural size. Images are never scaled up. With a cache source the file comes from the
// manager (downloaded once, with its file service's token handling); otherwise from a plain GET of the URL
// (no token). Loads of the same key and cap at the same time share one decode. With a pool of decoders the
// picture is decoded on one of its workers, so that a large original never stalls the UI thread; without
// one (tests that want it in step) on the caller's thread.
//
// UI thread only. Keep the loader in a shared_ptr (imageLoaderProvider); a caller that may die while
// awaiting load() checks its own Lifetime afterwards.
#pragma once

#include "app/core/storage/media_cache/decoded_image_cache.h"
#include "app/core/storage/media_cache/image_source.h"

#include "foundation/async/error.h"
#include "foundation/async/shared_future.h"

#include "foundation/async/task.h"

#include <QtCore/QHash>
#include <QtGui/QImage>

#include <memory>
#include <optional>

namespace halvoren::foundation {
class HttpClient;
class WorkerPool;
}  // namespace halvoren::foundation

namespace halvoren {

// An image that could not be fetched or decoded.
class ImageLoadError : public Error {
 public:
  using Error::Error;
};

class ImageLoader : public std::enable_shared_from_this<ImageLoader> {
 public:
  // `network` fetches sources that are not loaded through a cache (no bearer token ever).
  ImageLoader(std::shared_ptr<DecodedImageCache> imageCache, std::shared_ptr<foundation::HttpClient> network,
              std::shared_ptr<foundation::WorkerPool> decoders = nullptr);

  QCoro::Task<QImage> load(ImageSource source, int maxSide = 0);
  std::optional<QImage> cached(const ImageSource& source, int maxSide = 0) const;
  const std::shared_ptr<DecodedImageCache>& imageCache() const { return imageCache_; }

  // Decodes `bytes` with the longer side capped at `maxSide` (0: natural size); a null image when unreadable.
  static QImage decode(const QByteArray& bytes, int maxSide);
  static QImage decodeFile(const QString& path, int maxSide);
  // Decodes the file at `path` just large enough to cover `box` (the shorter side fills it, proportions kept,
  // never enlarged): what a square thumbnail cropped from the middle needs. A null image when unreadable.
  static QImage decodeFileCovering(const QString& path, QSize box);

 private:
  QCoro::Task<QImage> fetchAndDecode(ImageSource source, int maxSide);

  std::shared_ptr<DecodedImageCache> imageCache_;
  std::shared_ptr<foundation::HttpClient> network_;
  std::shared_ptr<foundation::WorkerPool> decoders_;
  struct Loading {
    quint64 id;
    foundation::SharedFuture<QImage> future;
  };
  QHash<DecodedImageKey, Loading> loading_;
  quint64 nextLoadId_ = 0;
};

}  // namespace halvoren
