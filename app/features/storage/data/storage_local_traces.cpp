#include "app/features/storage/data/storage_local_traces.h"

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
  // Each task is made in a statement of its own and awaited by name: g++ 12 destroys the temporaries of a
  // call inside a co_await expression twice, which released the thumbnail cache once too often.
  try {
    CacheManagerReader thumbsOf = [thumbs] { return thumbs; };
    QCoro::Task<> eviction = evictMediaCache(media, mediaUploadIds, std::move(thumbsOf), images);
    co_await eviction;
  } catch (...) {
  }
  if (!messages) co_return;
  QSet<qint64> ids(mediaUploadIds.begin(), mediaUploadIds.end());
  try {
    auto marking = messages->markAttachmentsDeleted(std::move(ids));
    co_await marking;
  } catch (...) {
  }
}

const foundation::Provider<StorageLocalTracesPurge> storageLocalTracesPurgeProvider =
    foundation::Provider<StorageLocalTracesPurge>::autoDispose(
        QStringLiteral("storageLocalTracesPurgeProvider"),
        [](foundation::Ref&) -> StorageLocalTracesPurge { return &purgeStorageLocalTraces; });

}  // namespace halvoren
