#include "app/features/chat/presentation/media_viewer/media_item.h"

#include "app/core/storage/media_cache/media_cache_keys.h"

namespace halvoren {

QString viewerItemKey(const MediaItem& item) {
  return QString::number(item.messageId) + u':' + QString::number(item.mediaIndex);
}

MediaItem uploadedVideoItem(qint64 messageId, int mediaIndex, qint64 mediaUploadId, QString url) {
  MediaItem item{.kind = MediaItemKind::video, .messageId = messageId, .mediaIndex = mediaIndex};
  item.url = std::move(url);
  item.cacheKey = mediaCacheKey(mediaUploadId, MediaCacheVariant::full);
  item.videoCacheKey = mediaCacheKey(mediaUploadId, MediaCacheVariant::video);
  return item;
}

int indexOfMedia(const QList<MediaItem>& items, qint64 messageId, int mediaIndex) {
  for (int i = 0; i < items.size(); ++i) {
    if (items[i].messageId == messageId && items[i].mediaIndex == mediaIndex) return i;
  }
  return -1;
}

int startIndexOf(const QList<MediaItem>& items, qint64 messageId, int mediaIndex) {
  const int index = indexOfMedia(items, messageId, mediaIndex);
  return index < 0 ? 0 : index;
}

}  // namespace halvoren
