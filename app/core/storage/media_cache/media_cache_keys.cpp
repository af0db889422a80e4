#include "app/core/storage/media_cache/media_cache_keys.h"

namespace halvoren {

const QList<MediaCacheVariant>& allMediaCacheVariants() {
  static const QList<MediaCacheVariant> variants = {
      MediaCacheVariant::grid, MediaCacheVariant::tile, MediaCacheVariant::preview, MediaCacheVariant::large,
      MediaCacheVariant::full, MediaCacheVariant::link, MediaCacheVariant::voice,   MediaCacheVariant::poster,
      MediaCacheVariant::file, MediaCacheVariant::video};
  return variants;
}

QString mediaCacheVariantName(MediaCacheVariant variant) {
  switch (variant) {
    case MediaCacheVariant::grid:
      return QStringLiteral("grid");
    case MediaCacheVariant::tile:
      return QStringLiteral("tile");
    case MediaCacheVariant::preview:
      return QStringLiteral("preview");
    case MediaCacheVariant::large:
      return QStringLiteral("large");
    case MediaCacheVariant::full:
      return QStringLiteral("full");
    case MediaCacheVariant::link:
      return QStringLiteral("link");
    case MediaCacheVariant::voice:
      return QStringLiteral("voice");
    case MediaCacheVariant::poster:
      return QStringLiteral("poster");
    case MediaCacheVariant::file:
      return QStringLiteral("file");
    case MediaCacheVariant::video:
      return QStringLiteral("video");
  }
  return {};
}

QString mediaCacheKey(qint64 mediaUploadId, MediaCacheVariant variant) {
  return QStringLiteral("media:") + QString::number(mediaUploadId) + QLatin1Char(':') +
         mediaCacheVariantName(variant);
}

std::optional<QString> mediaCacheKeyFor(std::optional<qint64> mediaUploadId, MediaCacheVariant variant) {
  if (!mediaUploadId) return std::nullopt;
  return mediaCacheKey(*mediaUploadId, variant);
}

QString storageThumbCacheKey(const QString& fileId) { return QStringLiteral("storage-thumb:") + fileId; }

}  // namespace halvoren
