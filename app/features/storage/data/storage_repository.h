// StorageRepository: the user's own storage as the server reports it — per workspace, as a paged and
// filtered file list, as a summary of a filter — and the deletion of a batch of files.
//
//   auto repo = container.read(storageRepositoryProvider);
//   api::UserStorageResponse all = co_await repo->getUserStorage();
//   StorageFilesPage page = co_await repo->listFiles({7, u"VIDEO"_s}, 0, toWire(StorageFilesSort::sizeDesc));
//   api::StoragePurgeResultResponse r = co_await repo->deleteFiles({42, 43});
//
// HTTP failures pass through unchanged (foundation::HttpException); a reply without an envelope fails with
// StateError "Empty response from <operation>". Holds the two API objects only; UI thread only.
#pragma once

#include "app/features/storage/domain/storage_files_state.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/http/http_client.h"
#include "halvoren_api/api/user_storage_api.h"
#include "halvoren_api/api/user_storage_files_api.h"

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

// The three filters of a workspace's file list; each left out of the query when none.
struct StorageFilesQuery {
  qint64 workspaceId = 0;
  std::optional<QString> kindGroup;
  std::optional<qint64> olderThanDays;
  std::optional<qint64> minSizeBytes;
  bool operator==(const StorageFilesQuery&) const = default;
};

size_t qHash(const StorageFilesQuery& query, size_t seed = 0);

class StorageRepository {
 public:
  StorageRepository(std::shared_ptr<api::UserStorageApi> storageApi,
                    std::shared_ptr<api::UserStorageFilesApi> filesApi);

  QCoro::Task<api::UserStorageResponse> getUserStorage() const;
  // One page of 50 (page index from 0) and the total page count of the reply's pagination.
  QCoro::Task<StorageFilesPage> listFiles(StorageFilesQuery query, qint64 page, QString sortWire) const;
  QCoro::Task<api::StorageFilesSummaryResponse> summarizeFiles(StorageFilesQuery query) const;
  QCoro::Task<api::StoragePurgeResultResponse> deleteFiles(QList<qint64> mediaUploadIds) const;

 private:
  std::shared_ptr<api::UserStorageApi> storageApi_;
  std::shared_ptr<api::UserStorageFilesApi> filesApi_;
};

using UserStorageApiFactory =
    std::function<std::shared_ptr<api::UserStorageApi>(std::shared_ptr<foundation::HttpClient>)>;
using UserStorageFilesApiFactory =
    std::function<std::shared_ptr<api::UserStorageFilesApi>(std::shared_ptr<foundation::HttpClient>)>;

extern const foundation::Provider<UserStorageApiFactory> userStorageApiFactoryProvider;
extern const foundation::Provider<UserStorageFilesApiFactory> userStorageFilesApiFactoryProvider;
// Both API objects made over the shared API client; rebuilt when the client or a factory changes.
extern const foundation::Provider<std::shared_ptr<StorageRepository>> storageRepositoryProvider;

}  // namespace halvoren
