#include "app/core/storage/media_cache/image_loader.h"

#include "app/core/storage/media_cache/cache_manager.h"

#include "foundation/async/worker_pool.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QBuffer>
#include <QtGui/QImageReader>

namespace halvoren {

namespace {

QImage readCapped(QImageReader& reader, int maxSide) {
  reader.setAutoTransform(true);
  if (maxSide > 0) {
    const QSize natural = reader.size();
    if (natural.isValid() && (natural.width() > maxSide || natural.height() > maxSide)) {
      reader.setScaledSize(natural.scaled(maxSide, maxSide, Qt::KeepAspectRatio));
    }
  }
  return reader.read();
}

// On a decoder when there is a pool. Callers name the task before awaiting it (see WorkerPool::run).
QCoro::Task<QImage> decodeOff(std::shared_ptr<foundation::WorkerPool> decoders,
                              std::function<QImage()> work) {
  if (!decoders) co_return work();
  QCoro::Task<QImage> running = decoders->run<QImage>(std::move(work));
  co_return co_await std::move(running);
}

}  // namespace

ImageLoader::ImageLoader(std::shared_ptr<DecodedImageCache> imageCache,
                         std::shared_ptr<foundation::HttpClient> network,
                         std::shared_ptr<foundation::WorkerPool> decoders)
    : imageCache_(std::move(imageCache)), network_(std::move(network)), decoders_(std::move(decoders)) {}

QImage ImageLoader::decode(const QByteArray& bytes, int maxSide) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return readCapped(reader, maxSide);
}

QImage ImageLoader::decodeFile(const QString& path, int maxSide) {
  QImageReader reader(path);
  return readCapped(reader, maxSide);
}

std::optional<QImage> ImageLoader::cached(const ImageSource& source, int maxSide) const {
  if (!imageCache_) return std::nullopt;
  return imageCache_->get({source.memoryKey(), maxSide});
}

QImage ImageLoader::decodeFileCovering(const QString& path, QSize box) {
  QImageReader reader(path);
  reader.setAutoTransform(true);
  const QSize natural = reader.size();
  if (natural.isValid() && !box.isEmpty()) {
    const QSize covering = natural.scaled(box, Qt::KeepAspectRatioByExpanding);
    if (covering.width() < natural.width()) reader.setScaledSize(covering);
  }
  return reader.read();
}

QCoro::Task<QImage> ImageLoader::load(ImageSource source, int maxSide) {
  auto self = shared_from_this();
  const DecodedImageKey key{source.memoryKey(), std::max(0, maxSide)};
  if (auto hit = cached(source, key.maxSide)) co_return *hit;
  auto running = loading_.constFind(key);
  if (running != loading_.cend()) {
    foundation::SharedFuture<QImage> shared = running.value().future;
    co_return co_await shared;
  }
  foundation::SharedFuture<QImage> future(fetchAndDecode(source, key.maxSide));
  const quint64 id = ++nextLoadId_;
  loading_.insert(key, Loading{id, future});
  std::exception_ptr failure;
  QImage image;
  try {
    image = co_await future;
  } catch (...) {
    failure = std::current_exception();
  }
  auto current = loading_.constFind(key);
  if (current != loading_.cend() && current.value().id == id) loading_.erase(current);
  if (failure) std::rethrow_exception(failure);
  co_return image;
}

QCoro::Task<QImage> ImageLoader::fetchAndDecode(ImageSource source, int maxSide) {
  auto self = shared_from_this();
  QImage image;
  if (source.usesCache()) {
    const QString path = co_await source.manager->getSingleFile(source.url, *source.cacheKey);
    QCoro::Task<QImage> decoding =
        decodeOff(decoders_, [path, maxSide] { return decodeFile(path, maxSide); });
    image = co_await std::move(decoding);
  } else {
    if (!network_) throw ImageLoadError(QStringLiteral("No network client for images"));
    auto options = network_->compose(QStringLiteral("GET"), source.url);
    options->responseType = foundation::ResponseType::bytes;
    foundation::HttpResponse response = co_await network_->fetch(options);
    const QByteArray bytes = response.data.bytes() ? *response.data.bytes() : QByteArray();
    QCoro::Task<QImage> decoding = decodeOff(decoders_, [bytes, maxSide] { return decode(bytes, maxSide); });
    image = co_await std::move(decoding);
  }
  if (image.isNull()) throw ImageLoadError(QStringLiteral("The image could not be decoded"));
  if (imageCache_) imageCache_->put({source.memoryKey(), maxSide}, image);
  co_return image;
}

}  // namespace halvoren
