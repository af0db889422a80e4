#include "app/core/storage/media_cache/prefetch/media_prefetch_request.h"

namespace halvoren {

QString mediaPrefetchKindGroupName(MediaPrefetchKindGroup kind) {
  switch (kind) {
    case MediaPrefetchKindGroup::image:
      return QStringLiteral("image");
    case MediaPrefetchKindGroup::video:
      return QStringLiteral("video");
    case MediaPrefetchKindGroup::voice:
      return QStringLiteral("voice");
    case MediaPrefetchKindGroup::file:
      return QStringLiteral("file");
  }
  return {};
}

QString MediaPrefetchRequest::toString() const {
  return QStringLiteral("MediaPrefetchRequest(") + key + QStringLiteral(", kind=") +
         mediaPrefetchKindGroupName(kind) + QStringLiteral(", prio=") + QString::number(prio) +
         QStringLiteral(", scope=") + scope + QLatin1Char(')');
}

}  // namespace halvoren
