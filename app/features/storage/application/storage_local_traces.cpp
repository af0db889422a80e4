#include "app/features/storage/application/storage_local_traces.h"

#include "app/core/storage/db/daos/chat/chat_messages_dao.h"
#include "app/core/storage/db/daos/chat/chat_providers.h"
#include "app/core/storage/media_cache/media_cache_eviction.h"
#include "app/core/storage/media_cache/media_cache_providers.h"

#include <QtCore/QSet>

namespace halvoren {

namespace {

template <typename T>
std::shared_ptr<T> storageTracesRead(foundation::ProviderContainer& container,
                                     const foundation::Provider<std::shared_ptr<T>>& provider) {
  try {
    return container.read(provider);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

QCoro::Task<> purgeStorageLocalTraces(foundation::ProviderContainer& container,
                                      QList<qint64> mediaUploadIds) {
  if (mediaUploadIds.isEmpty()) co_return;
  auto media = storageTracesRead(container, mediaCacheManagerProvider);
  auto thumbs = storageTracesRead(container, storageThumbCacheManagerProvider);
  auto images = storageTracesRead(container, decodedImageCacheProvider);
  auto messages = storageTracesRead(container, chatMessagesDaoProvider);
  try {
    co_await evictMediaCache(
        media, mediaUploadIds, [thumbs] { return thumbs; }, images);
  } catch (...) {
  }
  if (!messages) co_return;
  const QSet<qint64> ids(mediaUploadIds.begin(), mediaUploadIds.end());
  try {
    co_await messages->markAttachmentsDeleted(ids);
  } catch (...) {
  }
}

const foundation::Provider<StorageLocalTracesPurge> storageLocalTracesPurgeProvider =
    foundation::Provider<StorageLocalTracesPurge>::autoDispose(
        QStringLiteral("storageLocalTracesPurgeProvider"),
        [](foundation::Ref&) -> StorageLocalTracesPurge { return &purgeStorageLocalTraces; });

}  // namespace halvoren
