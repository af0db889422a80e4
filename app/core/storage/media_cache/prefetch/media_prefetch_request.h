// MediaPrefetchRequest: one medium the chat feature wants in the media cache before it is scrolled into view.
//
//   MediaPrefetchRequest r{.key = mediaCacheKey(42, MediaCacheVariant::preview), .url = url,
//                          .kind = MediaPrefetchKindGroup::image, .sizeBytes = 120000,
//                          .chatKind = PrefetchChatKind::group, .prio = 10, .scope = u"chat:7"_s};
//   r.toString();   // "MediaPrefetchRequest(media:42:preview, kind=image, prio=10, scope=chat:7)"
//
// The key identifies the request: the coordinator keeps the first request for a key. A value type.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class MediaPrefetchKindGroup { image, video, voice, file };
enum class PrefetchChatKind { personal, group, channel };

QString mediaPrefetchKindGroupName(MediaPrefetchKindGroup kind);

struct MediaPrefetchRequest {
  QString key;
  QString url;
  MediaPrefetchKindGroup kind = MediaPrefetchKindGroup::image;
  std::optional<qint64> sizeBytes;
  std::optional<PrefetchChatKind> chatKind;
  int prio = 0;
  QString scope;

  QString toString() const;
  bool operator==(const MediaPrefetchRequest&) const = default;
};

}  // namespace halvoren
