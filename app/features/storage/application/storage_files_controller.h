// StorageFilesController: one workspace's stored files, page by page (50 a page), filtered by kind group,
// age and size and sorted by size or date, with bulk deletion in batches of 100.
//
//   const StorageFilesQuery key{workspaceId, u"VIDEO"_s, std::nullopt, 20LL << 20};
//   scope_.watch(storageFilesControllerProvider(key), [this](const auto& v) { render(v); });
//   auto files = container.read(storageFilesControllerProvider(key).notifier());
//   foundation::spawn(files->loadMore(), u"[Storage]"_s);     // never fails
//   co_await files->setKindGroup(u"IMAGE"_s);                  // reloads from the first page
//   StorageDeleteOutcome done = co_await files->deleteFiles(ids);
//
// The key's kind is the starting filter; setKindGroup and setSort replace the filter or order for this
// controller's life. Every reload from the first page starts a new list: a further page or a first page
// asked for an earlier list is dropped when it arrives, so a list never mixes pages of two filters, orders
// or deletions (and a bulk deletion of the loaded files never reaches files outside the filter). After a
// deletion the local traces of the deleted files are purged (storage_local_traces.h), the overview's figures
// and the clean-up presets' counts are discarded, also when the controller went meanwhile, and the list (when
// it is still there) is loaded again. Auto-dispose: the file screen and the media viewer that watch
// one key share one controller. UI thread only.
#pragma once

#include "app/features/storage/data/storage_repository.h"
#include "app/features/storage/domain/storage_files_state.h"

#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/family.h"

namespace halvoren {

// The largest number of ids one deletion request carries.
inline constexpr int kStorageDeleteBatchSize = 100;

class StorageFilesController : public foundation::AsyncNotifier<StorageFilesState> {
 public:
  StorageFilesController(foundation::Ref& ref, const StorageFilesQuery& key);

  QCoro::Task<StorageFilesState> build() override;

  // Appends the next page when one is due (a list, more pages, none loading); a failure only sets
  // loadMoreFailed.
  QCoro::Task<> loadMore();
  // None means every kind. Reloads from the first page (also for the value already set); the value is
  // loading meanwhile, then the first page or the error.
  QCoro::Task<> setKindGroup(std::optional<QString> kindGroup);
  QCoro::Task<> setSort(StorageFilesSort sort);
  // Deletes the ids in order, 100 a request, one request after the other; stops at the first failed
  // request. Fails only when that was before anything was deleted (with that request's error), after the
  // traces were purged and the list and overview reloaded all the same.
  QCoro::Task<StorageDeleteOutcome> deleteFiles(QList<qint64> mediaUploadIds);

  const StorageFilesQuery& key() const { return key_; }
  std::optional<QString> kindGroup() const { return kindGroup_; }
  StorageFilesSort sort() const { return sort_; }

 private:
  StorageFilesQuery currentQuery() const;
  // The first page of the current filters and order for list `generation`; none when a newer list was
  // started (or the controller was disposed) while it was on its way.
  QCoro::Task<std::optional<StorageFilesState>> loadFirstPage(quint64 generation);
  QCoro::Task<> reloadFromScratch(bool showLoading);

  std::shared_ptr<StorageRepository> repository_;
  StorageFilesQuery key_;
  std::optional<QString> kindGroup_;
  StorageFilesSort sort_ = StorageFilesSort::sizeDesc;
  qint64 pagesLoaded_ = 0;
  qint64 totalPages_ = 0;
  // Counts the lists started from the first page; a page is applied only to the list it was asked for.
  quint64 generation_ = 0;
};

extern const foundation::AsyncNotifierFamily<StorageFilesController, StorageFilesQuery>
    storageFilesControllerProvider;

}  // namespace halvoren
