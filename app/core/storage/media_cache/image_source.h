// ImageSource: where an image comes from — a URL, optionally loaded through a file cache under a key.
//
//   auto source = mediaCacheImage(url, avatarCacheKey(key, 96), container.read(avatarCacheManagerProvider));
//   QImage image = co_await loader->load(source, 96);
//
// Without a key or a manager the image is a plain network image of the URL (no cache, no token). A value.
#pragma once

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class CacheManager;

struct ImageSource {
  QString url;
  std::optional<QString> cacheKey;
  std::shared_ptr<CacheManager> manager;  // none: plain network loading

  bool usesCache() const { return cacheKey.has_value() && manager != nullptr; }
  // The key of the decoded image in memory: the cache key, else the URL.
  QString memoryKey() const { return cacheKey.value_or(url); }
  bool operator==(const ImageSource&) const = default;
};

ImageSource mediaCacheImage(QString url, std::optional<QString> cacheKey = std::nullopt,
                            std::shared_ptr<CacheManager> manager = nullptr);

}  // namespace halvoren
