#include "app/core/storage/media_cache/prefetch/media_prefetch_policy.h"

namespace halvoren {

namespace {

bool withinLimit(const std::optional<qint64>& limit, const std::optional<qint64>& size) {
  if (!limit) return false;
  if (!size) return true;
  return *limit >= *size;
}

}  // namespace

bool isPrefetchAllowed(const MediaAutoloadPolicy& policy, const MediaPrefetchRequest& request,
                       NetworkKind kind) {
  if (request.chatKind) {
    switch (*request.chatKind) {
      case PrefetchChatKind::personal:
        if (!policy.personalChats) return false;
        break;
      case PrefetchChatKind::group:
        if (!policy.groupChats) return false;
        break;
      case PrefetchChatKind::channel:
        if (!policy.channelChats) return false;
        break;
    }
  }
  const NetworkAutoloadRule& rule = kind == NetworkKind::mobile ? policy.mobile : policy.wifi;
  switch (request.kind) {
    case MediaPrefetchKindGroup::image:
      return rule.photos;
    case MediaPrefetchKindGroup::voice:
      return rule.voice;
    case MediaPrefetchKindGroup::video:
      return withinLimit(rule.videoMaxBytes, request.sizeBytes);
    case MediaPrefetchKindGroup::file:
      return withinLimit(rule.filesMaxBytes, request.sizeBytes);
  }
  return false;
}

}  // namespace halvoren
