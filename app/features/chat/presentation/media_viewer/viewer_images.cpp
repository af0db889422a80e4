#include "app/features/chat/presentation/media_viewer/viewer_images.h"

#include "app/core/storage/media_cache/image_source.h"

#include "foundation/async/spawn.h"

namespace halvoren {

namespace {
bool isWebAddress(const QString& url) { return url.startsWith(QStringLiteral("http")); }

// Decodes a photo into the loader's memory cache ahead of its page; holds what it needs, not the viewer.
QCoro::Task<> warmDecode(std::shared_ptr<ImageLoader> loader, std::shared_ptr<CacheManager> cache,
                         MediaItem item, int edge) {
  if (!loader || !isWebAddress(item.url)) co_return;
  const ImageSource source = mediaCacheImage(item.url, item.cacheKey, cache);
  try {
    co_await loader->load(source, edge);
  } catch (...) {
    // A photo that cannot be decoded ahead shows its stand-in when its page comes.
  }
}

}  // namespace

ViewerImages::ViewerImages(std::shared_ptr<ImageLoader> loader, std::shared_ptr<CacheManager> cache,
                           int decodeEdge)
    : loader_(std::move(loader)), cache_(std::move(cache)), decodeEdge_(decodeEdge) {}

QCoro::Task<QImage> ViewerImages::fetch(QString url, std::optional<QString> key, int maxSide) {
  if (!isWebAddress(url)) {
    QImage local = ImageLoader::decodeFile(url, maxSide);
    if (local.isNull()) throw ImageLoadError(QStringLiteral("the local picture cannot be read"));
    co_return local;
  }
  if (!loader_) throw ImageLoadError(QStringLiteral("no image loader"));
  std::shared_ptr<ImageLoader> loader = loader_;
  const ImageSource source = mediaCacheImage(url, key, cache_);
  co_return co_await loader->load(source, maxSide);
}

QCoro::Task<QImage> ViewerImages::photo(MediaItem item) {
  co_return co_await fetch(item.url, item.cacheKey, decodeEdge_);
}

QCoro::Task<QImage> ViewerImages::standIn(MediaItem item) {
  const std::optional<QString> url = item.isVideo() ? item.posterUrl : item.thumbUrl;
  const std::optional<QString> key = item.isVideo() ? item.posterCacheKey : item.thumbCacheKey;
  if (!url || url->isEmpty()) co_return QImage();
  QImage image;
  try {
    image = co_await fetch(*url, key, decodeEdge_);
  } catch (...) {
    image = QImage();
  }
  co_return image;
}

std::optional<QImage> ViewerImages::cachedPhoto(const MediaItem& item) const {
  if (!loader_ || !isWebAddress(item.url)) return std::nullopt;
  return loader_->cached(mediaCacheImage(item.url, item.cacheKey, cache_), decodeEdge_);
}

void ViewerImages::warmPhoto(const MediaItem& item) {
  if (item.isVideo() || cachedPhoto(item)) return;
  foundation::spawn(warmDecode(loader_, cache_, item, decodeEdge_), QStringLiteral("[MediaViewer]"));
}

}  // namespace halvoren
