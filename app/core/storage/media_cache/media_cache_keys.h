// Cache keys of the media file caches: one key names one stored rendition, whatever URL it came from.
//
//   mediaCacheKey(42, MediaCacheVariant::preview);      // "media:42:preview"
//   mediaCacheKeyFor(std::nullopt, MediaCacheVariant::grid);   // none
//   storageThumbCacheKey(u"f-9"_s);                     // "storage-thumb:f-9"
//
// Avatar keys come from avatarCacheKey / avatarOriginalCacheKey (app/core/auth/media_urls.h); song audio keys
// ("song-audio:…") from the songs feature. Pure functions; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

// In eviction order: evictMediaCache walks the variants of an upload in this order.
enum class MediaCacheVariant { grid, tile, preview, large, full, link, voice, poster, file, video };

const QList<MediaCacheVariant>& allMediaCacheVariants();
QString mediaCacheVariantName(MediaCacheVariant variant);

QString mediaCacheKey(qint64 mediaUploadId, MediaCacheVariant variant);
std::optional<QString> mediaCacheKeyFor(std::optional<qint64> mediaUploadId, MediaCacheVariant variant);
QString storageThumbCacheKey(const QString& fileId);

inline const QString songAudioKeyPrefix = QStringLiteral("song-audio:");

}  // namespace halvoren
