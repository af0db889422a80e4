#include "app/core/storage/media_cache/image_source.h"

namespace halvoren {

ImageSource mediaCacheImage(QString url, std::optional<QString> cacheKey,
                            std::shared_ptr<CacheManager> manager) {
  return ImageSource{std::move(url), std::move(cacheKey), std::move(manager)};
}

}  // namespace halvoren
