// MediaItem and the viewer's arguments: one page of the media viewer (a photo or a video with the addresses
// it is shown, saved and played from), the snapshot of items a feed gives, and the arguments every opener
// fills.
//
//   MediaItem photo{.kind = MediaItemKind::image, .messageId = 42, .mediaIndex = 0, .url = large};
//   viewerItemKey(photo);   // "42:0": the key of its video player and of its caption state
//
// The pair (messageId, mediaIndex) identifies an item within a feed. Plain values; any thread.
#pragma once

#include "app/features/chat/domain/chat_participant_info.h"

#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <any>
#include <memory>
#include <optional>

namespace halvoren {

class MediaViewerFeed;

enum class MediaItemKind { image, video };

struct MediaItem {
  MediaItemKind kind = MediaItemKind::image;
  qint64 messageId = 0;
  int mediaIndex = 0;
  QString url;  // a web address or a local file path
  std::optional<QString> cacheKey;
  std::optional<QString> thumbUrl;
  std::optional<QString> thumbCacheKey;
  std::optional<QString> originalUrl;  // what save and share read; url when absent
  std::optional<QString> originalCacheKey;
  std::optional<QString> posterUrl;
  std::optional<QString> posterCacheKey;
  qint64 durationMs = 0;
  QString caption;
  std::optional<qint64> senderId;
  std::optional<QString> senderName;
  std::optional<foundation::DateTime> sentAt;
  bool canDelete = false;
  std::optional<QString> videoCacheKey;
  std::optional<qint64> sizeBytes;
  bool canForward = false;

  bool isVideo() const { return kind == MediaItemKind::video; }
  bool operator==(const MediaItem&) const = default;
};

// "<messageId>:<mediaIndex>".
QString viewerItemKey(const MediaItem& item);

// The page of the video stored as upload `mediaUploadId`, played from `url`, with the keys of its upload.
// Every feed makes its videos here: the platform's player sends no request headers, so a video behind the
// media token plays only once the viewer has downloaded it under its video key, and a page without that key
// would show nothing but its poster.
MediaItem uploadedVideoItem(qint64 messageId, int mediaIndex, qint64 mediaUploadId, QString url);

struct MediaViewerFeedSnapshot {
  QList<MediaItem> items;  // in viewer order
  bool hasMore = false;
  bool isLoadingMore = false;
  QMap<qint64, ChatParticipantInfo> participants;  // by user id; empty for feeds without participants

  bool operator==(const MediaViewerFeedSnapshot&) const = default;
};

// The route extra of every viewer route. `handoff` is what a chat video bubble passes for the item it opens
// on; the video page receives it and reads nothing of it here.
struct MediaViewerArgs {
  std::shared_ptr<const MediaViewerFeed> feed;
  qint64 messageId = 0;
  int mediaIndex = 0;
  std::any handoff;
};

// The first index whose item has both values, -1 when none; startIndexOf gives 0 in place of -1.
int indexOfMedia(const QList<MediaItem>& items, qint64 messageId, int mediaIndex);
int startIndexOf(const QList<MediaItem>& items, qint64 messageId, int mediaIndex);

}  // namespace halvoren
