#include "app/main/storage_media_viewer_feed.h"

#include "app/core/storage/media_cache/media_cache_keys.h"
#include "app/features/storage/application/storage_files_controller.h"
#include "app/features/storage/domain/storage_media_url_provider.h"

#include "foundation/async/spawn.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QList<MediaItem> collectStorageMedia(const QList<api::UserStorageFileResponse>& files,
                                     const StorageMediaProxy& proxy) {
  QList<MediaItem> items;
  for (const api::UserStorageFileResponse& file : files) {
    const bool video = file.kindGroup == u"VIDEO"_s;
    if (!video && file.kindGroup != u"IMAGE"_s) continue;
    const qint64 id = file.mediaUploadId;
    MediaItem item =
        video
            ? uploadedVideoItem(id, 0, id, proxy.original(id))
            : MediaItem{
                  .kind = MediaItemKind::image, .messageId = id, .mediaIndex = 0, .url = proxy.original(id)};
    item.originalUrl = item.url;
    item.cacheKey = mediaCacheKey(id, MediaCacheVariant::full);
    item.originalCacheKey = item.cacheKey;
    if (file.thumbnailUrl && !file.thumbnailUrl->isEmpty()) {
      item.thumbUrl = *file.thumbnailUrl;
      item.thumbCacheKey = storageThumbCacheKey(QString::number(id));
    }
    item.durationMs = 0;
    item.sentAt = file.createdAt;
    items.append(std::move(item));
  }
  return items;
}

MediaViewerFeedSnapshot StorageMediaViewerFeed::watch(foundation::Ref& ref) const {
  const foundation::AsyncValue<StorageFilesState> value = ref.watch(storageFilesControllerProvider(key_));
  const StorageMediaProxy proxy = ref.watch(storageMediaProxyProvider);
  const StorageFilesState* state = value.valueOrNull();
  if (!state) return {};
  MediaViewerFeedSnapshot snapshot;
  snapshot.items = collectStorageMedia(state->files, proxy);
  snapshot.hasMore = state->hasMore;
  snapshot.isLoadingMore = state->isLoadingMore;
  return snapshot;
}

void StorageMediaViewerFeed::loadMore(foundation::ProviderContainer& container) const {
  auto controller = container.read(storageFilesControllerProvider(key_).notifier());
  if (controller) foundation::spawn(controller->loadMore(), u"[Storage]"_s);
}

}  // namespace halvoren
