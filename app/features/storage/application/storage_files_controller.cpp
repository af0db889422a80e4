#include "app/features/storage/application/storage_files_controller.h"

#include "app/features/storage/application/storage_cleanup_controller.h"
#include "app/features/storage/application/user_storage_controller.h"
#include "app/features/storage/data/storage_local_traces.h"

namespace halvoren {

StorageFilesController::StorageFilesController(foundation::Ref& ref, const StorageFilesQuery& key)
    : repository_(ref.watch(storageRepositoryProvider)), key_(key), kindGroup_(key.kindGroup) {}

StorageFilesQuery StorageFilesController::currentQuery() const {
  StorageFilesQuery query = key_;
  query.kindGroup = kindGroup_;
  return query;
}

QCoro::Task<StorageFilesState> StorageFilesController::build() {
  auto alive = lifetimeToken();
  auto repository = repository_;
  // A filter or order chosen while the first page was on its way asks again for what is chosen now.
  while (true) {
    const quint64 generation = generation_;
    const StorageFilesQuery query = currentQuery();
    const QString sort = toWire(sort_);
    StorageFilesPage page = co_await repository->listFiles(query, 0, sort);
    if (!alive) co_return StorageFilesState{};
    if (generation != generation_) continue;
    totalPages_ = page.totalPages;
    pagesLoaded_ = 1;
    co_return StorageFilesState{std::move(page.files), totalPages_ > 1, false, false};
  }
}

QCoro::Task<std::optional<StorageFilesState>> StorageFilesController::loadFirstPage(quint64 generation) {
  auto alive = lifetimeToken();
  auto repository = repository_;
  const StorageFilesQuery query = currentQuery();
  const QString sort = toWire(sort_);
  StorageFilesPage page = co_await repository->listFiles(query, 0, sort);
  if (!alive || generation != generation_) co_return std::nullopt;
  totalPages_ = page.totalPages;
  pagesLoaded_ = 1;
  co_return StorageFilesState{std::move(page.files), totalPages_ > 1, false, false};
}

QCoro::Task<> StorageFilesController::reloadFromScratch(bool showLoading) {
  auto alive = lifetimeToken();
  const quint64 generation = ++generation_;
  pagesLoaded_ = 0;
  totalPages_ = 0;
  if (showLoading) setState(foundation::AsyncValue<StorageFilesState>::loading());
  std::optional<StorageFilesState> fresh;
  std::exception_ptr failure;
  try {
    fresh = co_await loadFirstPage(generation);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive || generation != generation_) co_return;
  if (failure)
    setError(failure);
  else if (fresh)
    setData(std::move(*fresh));
}

QCoro::Task<> StorageFilesController::loadMore() {
  auto alive = lifetimeToken();
  const foundation::AsyncValue<StorageFilesState> current = state();
  if (current.isLoading() || !current.valueOrNull()) co_return;
  const StorageFilesState snapshot = *current.valueOrNull();
  if (!snapshot.hasMore || snapshot.isLoadingMore) co_return;
  const quint64 generation = generation_;
  setData(snapshot.copyWith(true, false));
  auto repository = repository_;
  const StorageFilesQuery query = currentQuery();
  const QString sort = toWire(sort_);
  std::optional<StorageFilesPage> page;
  try {
    page = co_await repository->listFiles(query, pagesLoaded_, sort);
  } catch (...) {
  }
  // A page of a list that has since been reloaded belongs to none that is shown.
  if (!alive || generation != generation_) co_return;
  if (!page) {
    setData(snapshot.copyWith(false, true));
    co_return;
  }
  totalPages_ = page->totalPages;
  ++pagesLoaded_;
  StorageFilesState next;
  next.files = snapshot.files + page->files;
  next.hasMore = pagesLoaded_ < totalPages_;
  setData(std::move(next));
}

QCoro::Task<> StorageFilesController::setKindGroup(std::optional<QString> kindGroup) {
  kindGroup_ = std::move(kindGroup);
  co_await reloadFromScratch(true);
}

QCoro::Task<> StorageFilesController::setSort(StorageFilesSort sort) {
  sort_ = sort;
  co_await reloadFromScratch(true);
}

QCoro::Task<StorageDeleteOutcome> StorageFilesController::deleteFiles(QList<qint64> mediaUploadIds) {
  auto alive = lifetimeToken();
  auto repository = repository_;
  foundation::ProviderContainer& container = ref().container();
  // The purge and the fresh figures belong to the deletion, not to this list: they follow it also when the
  // list's screen closed while the requests ran (the container outlives its screens, and is checked).
  const foundation::LifetimeToken containerAlive = container.lifetimeToken();
  // Read now: the container may be gone when the last request returns.
  StorageLocalTracesPurge purge;
  try {
    purge = container.read(storageLocalTracesPurgeProvider);
  } catch (...) {
  }
  QList<qint64> deletedIds;
  qint64 deleted = 0;
  qint64 freed = 0;
  std::exception_ptr failure;
  for (qsizetype position = 0; position < mediaUploadIds.size(); position += kStorageDeleteBatchSize) {
    const QList<qint64> batch = mediaUploadIds.mid(position, kStorageDeleteBatchSize);
    try {
      const api::StoragePurgeResultResponse result = co_await repository->deleteFiles(batch);
      freed += result.freedBytes;
      deleted += std::min<qint64>(result.deletedCount, batch.size());
      deletedIds.append(batch);
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) break;
  }
  if (containerAlive && purge && !deletedIds.isEmpty()) {
    try {
      co_await purge(container, deletedIds);
    } catch (...) {
    }
  }
  if (containerAlive && !container.isDisposed()) {
    container.invalidate(userStorageControllerProvider);
    // The clean-up presets count files that may be gone now; a section built for the fresh figures asks again.
    container.invalidate(storageCleanupPresetSummaryProvider);
  }
  if (alive) co_await reloadFromScratch(false);
  if (failure && deleted == 0) std::rethrow_exception(failure);
  co_return StorageDeleteOutcome{mediaUploadIds.size(), deleted, freed};
}

const foundation::AsyncNotifierFamily<StorageFilesController, StorageFilesQuery>
    storageFilesControllerProvider =
        foundation::AsyncNotifierFamily<StorageFilesController, StorageFilesQuery>::autoDispose(
            QStringLiteral("storageFilesControllerProvider"));

}  // namespace halvoren
