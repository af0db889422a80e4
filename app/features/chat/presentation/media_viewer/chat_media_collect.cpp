#include "app/features/chat/presentation/media_viewer/chat_media_collect.h"

#include "app/core/storage/media_cache/media_cache_keys.h"

#include <variant>

namespace halvoren {

namespace {

const QString kOriginalVariant = QStringLiteral("original");

struct CollectMessageContext {
  const ChatMessage& message;
  const ChatMediaProxy& proxy;
  bool canDelete = false;
};

std::optional<MediaItem> chatPhotoItem(const CollectMessageContext& c, const ChatAttachment& a, int index,
                                       bool single, const QString& caption) {
  MediaItem item{.kind = MediaItemKind::image, .messageId = *c.message.id, .mediaIndex = index};
  if (a.mediaUploadId) {
    item.url = *c.proxy.url(a.mediaUploadId, a.largeVariant());
    item.cacheKey =
        mediaCacheKey(*a.mediaUploadId, a.hasLarge() ? MediaCacheVariant::large : MediaCacheVariant::full);
    item.thumbUrl = c.proxy.url(a.mediaUploadId, single ? a.previewVariant() : a.gridVariant());
    item.thumbCacheKey =
        mediaCacheKey(*a.mediaUploadId, single ? MediaCacheVariant::preview : MediaCacheVariant::grid);
    item.originalUrl = c.proxy.url(a.mediaUploadId, kOriginalVariant);
    item.originalCacheKey = mediaCacheKey(*a.mediaUploadId, MediaCacheVariant::full);
  } else if (a.localPath && !a.localPath->isEmpty()) {
    item.url = *a.localPath;
  } else {
    return std::nullopt;
  }
  item.caption = caption;
  item.senderId = c.message.senderId;
  item.senderName = c.message.senderName;
  item.sentAt = c.message.sentAt;
  item.canDelete = c.canDelete;
  item.canForward = true;
  return item;
}

std::optional<MediaItem> chatVideoItem(const CollectMessageContext& c, const ChatAttachment& video,
                                       const std::optional<ChatAttachment>& poster, int index,
                                       qint64 durationMs, const QString& caption) {
  if (!video.mediaUploadId) return std::nullopt;
  MediaItem item = uploadedVideoItem(*c.message.id, index, *video.mediaUploadId,
                                     *c.proxy.url(video.mediaUploadId, kOriginalVariant));
  if (poster && !poster->deleted && poster->mediaUploadId) {
    item.posterUrl = c.proxy.url(poster->mediaUploadId, poster->posterVariant());
    item.posterCacheKey = mediaCacheKey(*poster->mediaUploadId, MediaCacheVariant::poster);
  }
  item.sizeBytes = video.sizeBytes;
  item.durationMs = durationMs;
  item.caption = caption;
  item.senderId = c.message.senderId;
  item.senderName = c.message.senderName;
  item.sentAt = c.message.sentAt;
  item.canDelete = c.canDelete;
  item.canForward = true;
  return item;
}

// The poster a video names, when it is among the message's posters.
std::optional<ChatAttachment> namedPoster(const ChatMessage& m, const ChatAttachment& video) {
  if (!video.posterMediaUploadId) return std::nullopt;
  for (const ChatAttachment& a : m.attachments) {
    if (a.kind == chat_media_kind::videoPoster && a.mediaUploadId == video.posterMediaUploadId) return a;
  }
  return std::nullopt;
}

void collectVideoMessage(const CollectMessageContext& c, const VideoContent& content, QList<MediaItem>& out) {
  const std::optional<ChatAttachment> video = c.message.primaryBlobAttachment();
  if (!video || video->kind != chat_media_kind::video) return;
  std::optional<ChatAttachment> poster = namedPoster(c.message, *video);
  if (!poster) {
    for (const ChatAttachment& a : c.message.attachments) {
      if (a.kind == chat_media_kind::videoPoster) {
        poster = a;
        break;
      }
    }
  }
  if (auto item = chatVideoItem(c, *video, poster, 0, content.durationMs, content.caption)) out.append(*item);
}

void collectAlbum(const CollectMessageContext& c, const QString& caption, QList<MediaItem>& out) {
  const QList<ChatAttachment> items = c.message.albumItems();
  const QList<ChatAttachment> posters = c.message.videoPosterAttachments();
  for (int i = 0; i < items.size(); ++i) {
    const ChatAttachment& a = items[i];
    std::optional<MediaItem> item;
    if (a.isVideo()) {
      std::optional<ChatAttachment> poster =
          a.posterMediaUploadId ? namedPoster(c.message, a) : std::optional<ChatAttachment>();
      if (!a.posterMediaUploadId && posters.size() == 1) poster = posters.first();
      item = chatVideoItem(c, a, poster, i, a.durationMs.value_or(0), caption);
    } else {
      item = chatPhotoItem(c, a, i, false, caption);
    }
    if (item) out.append(*item);
  }
}

void collectImages(const CollectMessageContext& c, QList<MediaItem>& out) {
  const QList<ChatAttachment> images = c.message.imageAttachments();
  const auto* image = std::get_if<ImageContent>(&c.message.content);
  const QString caption = image ? image->caption : QString();
  for (int i = 0; i < images.size(); ++i) {
    if (auto item = chatPhotoItem(c, images[i], i, images.size() == 1, caption)) out.append(*item);
  }
}

}  // namespace

QList<MediaItem> collectChatMedia(const QList<ChatMessage>& newestFirst, const ChatMediaProxy& proxy,
                                  CollectChatMediaOptions options) {
  QList<MediaItem> out;
  for (auto it = newestFirst.crbegin(); it != newestFirst.crend(); ++it) {
    const ChatMessage& m = *it;
    if (!m.id) continue;
    const CollectMessageContext c{m, proxy, m.isMine || options.canModerate};
    if (const auto* video = std::get_if<VideoContent>(&m.content)) {
      collectVideoMessage(c, *video, out);
    } else if (const auto* album = std::get_if<AlbumContent>(&m.content)) {
      collectAlbum(c, album->caption, out);
    } else {
      collectImages(c, out);
    }
  }
  return out;
}

}  // namespace halvoren
