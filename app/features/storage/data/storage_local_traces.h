// What a deletion of stored files leaves behind on this device, and its removal: every cached rendition and
// the storage thumbnail of each upload (with their decoded images), then the "deleted" mark on the
// attachments of the cached chat messages that carry them.
//
//   co_await container.read(storageLocalTracesPurgeProvider)(container, {42, 43});
//
// Each step runs on its own and its failure is ignored (a cache or the database that cannot be reached is
// simply skipped); an empty list does nothing. The providers are read before the first suspension, so the
// container need not outlive the purge. Tests override the provider to see which ids are purged. UI thread.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QList>

#include <functional>

namespace halvoren {

QCoro::Task<> purgeStorageLocalTraces(foundation::ProviderContainer& container, QList<qint64> mediaUploadIds);

using StorageLocalTracesPurge = std::function<QCoro::Task<>(foundation::ProviderContainer&, QList<qint64>)>;

extern const foundation::Provider<StorageLocalTracesPurge> storageLocalTracesPurgeProvider;

}  // namespace halvoren
