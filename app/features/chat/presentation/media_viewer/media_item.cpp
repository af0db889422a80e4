#include "app/features/chat/presentation/media_viewer/media_item.h"

namespace halvoren {

QString viewerItemKey(const MediaItem& item) {
  return QString::number(item.messageId) + u':' + QString::number(item.mediaIndex);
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
