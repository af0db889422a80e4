// PendingMedia: one item of a picked set of photos and videos for an album send; MediaSendRoute: which send
// a picked set takes (mediaSendRouteFor: no video → one image message; one video alone → a video message;
// anything else → an album).
//
//   switch (mediaSendRouteFor(picked)) { case MediaSendRoute::album: co_await outbox->enqueueAlbum(…); … }
//
// Plain values; any thread.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct PendingMedia {
  bool isVideo = false;
  QString path;
  std::optional<QByteArray> bytes;  // required for an image
  std::optional<qint64> width;
  std::optional<qint64> height;
  qint64 durationMs = 0;
  std::optional<QString> posterPath;
};

enum class MediaSendRoute { image, video, album };

inline MediaSendRoute mediaSendRouteFor(const QList<PendingMedia>& items) {
  qsizetype videos = 0;
  for (const PendingMedia& item : items) videos += item.isVideo ? 1 : 0;
  if (videos == 0) return MediaSendRoute::image;
  if (videos == 1 && items.size() == 1) return MediaSendRoute::video;
  return MediaSendRoute::album;
}

}  // namespace halvoren
