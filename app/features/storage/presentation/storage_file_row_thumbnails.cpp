#include "app/features/storage/presentation/storage_file_row_thumbnails.h"

#include "app/core/storage/media_cache/image_loader.h"
#include "app/core/storage/media_cache/media_cache_keys.h"

#include "foundation/async/spawn.h"

#include <QtCore/QUrl>

namespace halvoren {

struct StorageFileRowThumbnailsLoad {
  static QCoro::Task<> run(std::weak_ptr<StorageFileRowThumbnails> weak, std::shared_ptr<ImageLoader> loader,
                           ImageSource source, int maxSide, QString key) {
    bool ok = false;
    try {
      const QImage image = co_await loader->load(source, maxSide);
      ok = !image.isNull();
    } catch (const std::exception&) {
      ok = false;
    }
    const auto self = weak.lock();
    if (!self) co_return;
    self->loading_.remove(key);
    if (!ok) self->failed_.insert(key);
    if (self->onArrived_) self->onArrived_();
  }
};

StorageFileRowThumbnails::StorageFileRowThumbnails(std::function<StorageFileThumbSources()> sources,
                                                   std::function<void()> onArrived)
    : sources_(std::move(sources)), onArrived_(std::move(onArrived)) {}

StorageFileThumb StorageFileRowThumbnails::state(qint64 mediaUploadId, const QString& url, int maxSide) {
  using Kind = StorageFileThumb::Kind;
  const QUrl parsed(url);
  const StorageFileThumbSources sources = sources_ ? sources_() : StorageFileThumbSources{};
  const std::shared_ptr<ImageLoader>& loader = sources.loader;
  if (!loader || (parsed.scheme() != u"http" && parsed.scheme() != u"https")) return {Kind::failed, {}};
  const ImageSource source =
      mediaCacheImage(url, storageThumbCacheKey(QString::number(mediaUploadId)), sources.manager);
  if (auto hit = loader->cached(source, maxSide)) return {Kind::ready, *hit};
  const QString key = source.memoryKey() + u'|' + QString::number(maxSide);
  if (failed_.contains(key)) return {Kind::failed, {}};
  if (!loading_.contains(key)) {
    loading_.insert(key);
    foundation::spawn(StorageFileRowThumbnailsLoad::run(weak_from_this(), loader, source, maxSide, key),
                      QStringLiteral("[Storage]"));
  }
  return {Kind::loading, {}};
}

}  // namespace halvoren
