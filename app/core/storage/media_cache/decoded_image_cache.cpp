#include "app/core/storage/media_cache/decoded_image_cache.h"

namespace halvoren {

size_t qHash(const DecodedImageKey& key, size_t seed) { return qHashMulti(seed, key.key, key.maxSide); }

std::optional<QImage> DecodedImageCache::get(const DecodedImageKey& key) {
  auto it = images_.constFind(key);
  if (it == images_.cend()) return std::nullopt;
  touch(key);
  return it.value();
}

void DecodedImageCache::put(const DecodedImageKey& key, const QImage& image) {
  evict(key);
  images_.insert(key, image);
  order_.append(key);
  bytes_ += image.sizeInBytes();
  shrink();
}

bool DecodedImageCache::evict(const DecodedImageKey& key) {
  auto it = images_.find(key);
  if (it == images_.end()) return false;
  bytes_ -= it.value().sizeInBytes();
  images_.erase(it);
  order_.removeOne(key);
  return true;
}

int DecodedImageCache::evictKey(const QString& key) {
  QList<DecodedImageKey> matching;
  for (const DecodedImageKey& k : order_) {
    if (k.key == key) matching.append(k);
  }
  for (const DecodedImageKey& k : matching) evict(k);
  return static_cast<int>(matching.size());
}

void DecodedImageCache::clear() {
  images_.clear();
  order_.clear();
  bytes_ = 0;
}

void DecodedImageCache::touch(const DecodedImageKey& key) {
  order_.removeOne(key);
  order_.append(key);
}

void DecodedImageCache::shrink() {
  // The newest image always stays, even when it alone is over the budget.
  while (bytes_ > maxBytes_ && order_.size() > 1) evict(order_.first());
}

}  // namespace halvoren
