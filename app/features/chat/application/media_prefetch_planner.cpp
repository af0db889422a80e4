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

}  // namespace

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
