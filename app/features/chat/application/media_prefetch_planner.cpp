#include "app/features/chat/application/media_prefetch_planner.h"

#include "app/core/storage/media_cache/media_cache_keys.h"
#include "app/features/chat/domain/chat_message_attachment.h"

#include <algorithm>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

struct ActivityTarget {
  MediaCacheVariant variant;
  QString urlVariant;
  MediaPrefetchKindGroup kind;
};

std::optional<ActivityTarget> activityTargetOf(const ChatActivityMedia& media, bool severalImages) {
  if (media.kind == chat_media_kind::image) {
    if (!media.thumbnailsReady) return std::nullopt;
    if (severalImages)
      return ActivityTarget{MediaCacheVariant::grid, u"thumb-240"_s, MediaPrefetchKindGroup::image};
    return ActivityTarget{MediaCacheVariant::preview, u"thumb-1280"_s, MediaPrefetchKindGroup::image};
  }
  if (media.kind == chat_media_kind::videoPoster) {
    if (!media.thumbnailsReady) return std::nullopt;
    return ActivityTarget{MediaCacheVariant::poster, u"thumb-512"_s, MediaPrefetchKindGroup::image};
  }
  if (media.kind == chat_media_kind::video)
    return ActivityTarget{MediaCacheVariant::video, u"original"_s, MediaPrefetchKindGroup::video};
  if (media.kind == chat_media_kind::voice)
    return ActivityTarget{MediaCacheVariant::voice, u"original"_s, MediaPrefetchKindGroup::voice};
  if (media.kind == chat_media_kind::file)
    return ActivityTarget{MediaCacheVariant::file, u"original"_s, MediaPrefetchKindGroup::file};
  return std::nullopt;
}

bool present(const std::optional<QString>& url) { return url && !url->isEmpty(); }

struct Planned {
  const ChatMediaProxy& proxy;
  std::optional<PrefetchChatKind> chatKind;
  const QString& scope;
  int prio;
  QList<MediaPrefetchRequest>& out;

  void add(const std::optional<ChatAttachment>& a, MediaCacheVariant variant, const QString& urlVariant,
           MediaPrefetchKindGroup kind) const {
    if (!a || !a->mediaUploadId) return;
    const std::optional<QString> url = proxy.url(a->mediaUploadId, urlVariant);
    if (!url) return;
    out.append(MediaPrefetchRequest{.key = mediaCacheKey(*a->mediaUploadId, variant),
                                    .url = *url,
                                    .kind = kind,
                                    .sizeBytes = a->sizeBytes,
                                    .chatKind = chatKind,
                                    .prio = prio,
                                    .scope = scope});
  }
};

void planMessage(const ChatMessage& m, const Planned& plan) {
  const QList<ChatAttachment> images = m.imageAttachments();
  const bool single = images.size() == 1 && !std::holds_alternative<AlbumContent>(m.content);
  for (const ChatAttachment& image : images) {
    if (single) {
      plan.add(image, MediaCacheVariant::preview, image.previewVariant(), MediaPrefetchKindGroup::image);
    } else if (present(image.tile)) {
      plan.add(image, MediaCacheVariant::tile, image.tileVariant(), MediaPrefetchKindGroup::image);
    } else {
      plan.add(image, MediaCacheVariant::grid, image.gridVariant(), MediaPrefetchKindGroup::image);
    }
  }
  for (const ChatAttachment& poster : m.videoPosterAttachments())
    plan.add(poster, MediaCacheVariant::poster, poster.posterVariant(), MediaPrefetchKindGroup::image);
  const QString original = u"original"_s;
  if (std::holds_alternative<VideoContent>(m.content)) {
    plan.add(m.primaryBlobAttachment(), MediaCacheVariant::video, original, MediaPrefetchKindGroup::video);
  } else if (std::holds_alternative<VoiceContent>(m.content)) {
    plan.add(m.primaryBlobAttachment(), MediaCacheVariant::voice, original, MediaPrefetchKindGroup::voice);
  } else if (std::holds_alternative<FileContent>(m.content)) {
    plan.add(m.primaryBlobAttachment(), MediaCacheVariant::file, original, MediaPrefetchKindGroup::file);
  }
}

}  // namespace

QList<MediaPrefetchRequest> collectPrefetchRequests(const QList<ChatMessage>& messages,
                                                    const ChatMediaProxy& proxy,
                                                    std::optional<PrefetchChatKind> chatKind,
                                                    const QString& scope, int basePriority) {
  QList<MediaPrefetchRequest> requests;
  const int n = int(messages.size());
  for (int i = 0; i < n; ++i)
    planMessage(messages[i], Planned{proxy, chatKind, scope, n + basePriority - i, requests});
  return requests;
}

QList<MediaPrefetchRequest> activityPrefetchRequests(const ChatActivityEvent& event,
                                                     std::optional<PrefetchChatKind> chatKind,
                                                     const ChatMediaProxy& proxy) {
  const auto images = std::count_if(event.media.cbegin(), event.media.cend(), [](const ChatActivityMedia& m) {
    return m.kind == chat_media_kind::image;
  });
  QList<MediaPrefetchRequest> requests;
  for (const ChatActivityMedia& media : event.media) {
    const std::optional<ActivityTarget> target = activityTargetOf(media, images > 1);
    if (!target) continue;
    const std::optional<QString> url = proxy.url(media.mediaUploadId, target->urlVariant);
    if (!url) continue;
    requests.append(MediaPrefetchRequest{.key = mediaCacheKey(media.mediaUploadId, target->variant),
                                         .url = *url,
                                         .kind = target->kind,
                                         .sizeBytes = media.sizeBytes,
                                         .chatKind = chatKind,
                                         .prio = 0,
                                         .scope = kChatListPrefetchScope});
  }
  return requests;
}

PrefetchChatKind prefetchChatKindOf(ChatType chatType) {
  switch (chatType) {
    case ChatType::CHANNEL:
      return PrefetchChatKind::channel;
    case ChatType::GROUP:
      return PrefetchChatKind::group;
    case ChatType::PERSONAL:
      break;
  }
  return PrefetchChatKind::personal;
}

}  // namespace halvoren
