#include "app/features/chat/presentation/media_cache_bubble_images.h"

#include "app/core/storage/media_cache/image_loader.h"
#include "foundation/async/spawn.h"

#include <QtCore/QUrl>

namespace halvoren {

struct MediaCacheBubbleImagesLoad {
  static QCoro::Task<> run(std::weak_ptr<MediaCacheBubbleImages> weak, std::shared_ptr<ImageLoader> loader,
                           ImageSource source, int maxSide, QString key, std::function<void()> ready) {
    bool ok = false;
    try {
      const QImage image = co_await loader->load(source, maxSide);
      ok = !image.isNull();
    } catch (const ImageLoadError&) {
      ok = false;
    } catch (const std::exception&) {
      ok = false;
    }
    const auto self = weak.lock();
    if (!self) co_return;
    self->loading_.remove(key);
    if (!ok) {
      self->failed_.insert(key);
      co_return;
    }
    if (ready) ready();
  }
};

MediaCacheBubbleImages::MediaCacheBubbleImages(std::shared_ptr<ImageLoader> loader,
                                               std::shared_ptr<CacheManager> manager)
    : loader_(std::move(loader)), manager_(std::move(manager)) {}

std::optional<QImage> MediaCacheBubbleImages::image(const QString& url,
                                                    const std::optional<QString>& cacheKey, int maxSide,
                                                    std::function<void()> ready) {
  if (!loader_ || url.isEmpty()) return std::nullopt;
  const QUrl parsed(url);
  if (parsed.scheme() != u"http" && parsed.scheme() != u"https") return std::nullopt;
  const ImageSource source = mediaCacheImage(url, cacheKey, manager_);
  if (auto hit = loader_->cached(source, maxSide)) return hit;
  const QString key = source.memoryKey() + u'|' + QString::number(maxSide);
  if (loading_.contains(key) || failed_.contains(key)) return std::nullopt;
  loading_.insert(key);
  foundation::spawn(
      MediaCacheBubbleImagesLoad::run(weak_from_this(), loader_, source, maxSide, key, std::move(ready)),
      QStringLiteral("[ChatMedia]"));
  return std::nullopt;
}

}  // namespace halvoren
