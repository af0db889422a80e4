// DecodedImageCache: the in-memory cache of decoded images, keyed by cache key (or URL) and the size cap the
// image was decoded at; least recently used images go first once the byte budget is exceeded.
//
//   cache.put({u"avatar:user:7:a:96"_s, 96}, image);
//   cache.get({key, 0});                 // decoded at natural size ("scale 1")
//   cache.evict({key, 1024});            // one decoded rendition
//   cache.evictKey(key);                 // every rendition of a key
//
// UI thread only.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <optional>

namespace halvoren {

struct DecodedImageKey {
  QString key;      // the cache key, or the URL of an image loaded without one
  int maxSide = 0;  // the longer side was capped at this many pixels; 0: natural size
  bool operator==(const DecodedImageKey&) const = default;
};
size_t qHash(const DecodedImageKey& key, size_t seed = 0);

class DecodedImageCache {
 public:
  static constexpr qint64 defaultMaxBytes = 100LL * 1024 * 1024;
  explicit DecodedImageCache(qint64 maxBytes = defaultMaxBytes) : maxBytes_(maxBytes) {}

  std::optional<QImage> get(const DecodedImageKey& key);
  void put(const DecodedImageKey& key, const QImage& image);
  // True when an image was held under `key`.
  bool evict(const DecodedImageKey& key);
  // Drops every size of `key`; returns how many.
  int evictKey(const QString& key);
  void clear();

  int count() const { return static_cast<int>(images_.size()); }
  qint64 bytes() const { return bytes_; }

 private:
  void touch(const DecodedImageKey& key);
  void shrink();

  qint64 maxBytes_;
  qint64 bytes_ = 0;
  QHash<DecodedImageKey, QImage> images_;
  QList<DecodedImageKey> order_;  // least recently used first
};

}  // namespace halvoren
