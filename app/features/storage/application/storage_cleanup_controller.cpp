#include "app/features/storage/application/storage_cleanup_controller.h"

#include "app/features/storage/data/storage_repository.h"

#include "foundation/di/future_provider.h"

namespace halvoren {

namespace {

QCoro::Task<api::StorageFilesSummaryResponse> loadStorageCleanupSummary(foundation::Ref ref,
                                                                        StorageCleanupKey key) {
  std::shared_ptr<StorageRepository> repository = ref.watch(storageRepositoryProvider);
  const StorageCleanupFilters filters = storageCleanupFilters(key.preset);
  const StorageFilesQuery query{key.workspaceId, filters.kindGroup, filters.olderThanDays,
                                filters.minSizeBytes};
  co_return co_await repository->summarizeFiles(query);
}

}  // namespace

const foundation::FutureFamily<api::StorageFilesSummaryResponse, StorageCleanupKey>
    storageCleanupPresetSummaryProvider =
        foundation::FutureFamily<api::StorageFilesSummaryResponse, StorageCleanupKey>::autoDispose(
            QStringLiteral("storageCleanupPresetSummaryProvider"), loadStorageCleanupSummary);

}  // namespace halvoren
