#include "app/features/storage/data/storage_repository.h"

#include "app/core/api/api_providers.h"

#include "foundation/async/error.h"
#include "foundation/di/family_key.h"

namespace halvoren {

using namespace Qt::StringLiterals;

size_t qHash(const StorageFilesQuery& query, size_t seed) {
  return foundation::hashValue(
      std::make_tuple(query.workspaceId, query.kindGroup, query.olderThanDays, query.minSizeBytes), seed);
}

StorageRepository::StorageRepository(std::shared_ptr<api::UserStorageApi> storageApi,
                                     std::shared_ptr<api::UserStorageFilesApi> filesApi)
    : storageApi_(std::move(storageApi)), filesApi_(std::move(filesApi)) {}

QCoro::Task<api::UserStorageResponse> StorageRepository::getUserStorage() const {
  auto apiObject = storageApi_;
  const auto reply = co_await apiObject->getUserStorage();
  if (!reply.data) throw foundation::StateError(u"Empty response from getUserStorage"_s);
  co_return reply.data->data;
}

QCoro::Task<StorageFilesPage> StorageRepository::listFiles(StorageFilesQuery query, qint64 page,
                                                           QString sortWire) const {
  auto apiObject = filesApi_;
  const auto reply = co_await apiObject->listUserStorageFiles(
      query.workspaceId, sortWire, page, query.kindGroup, query.olderThanDays, query.minSizeBytes);
  if (!reply.data) throw foundation::StateError(u"Empty response from listUserStorageFiles"_s);
  co_return StorageFilesPage{reply.data->data, reply.data->pagination.totalPages};
}

QCoro::Task<api::StorageFilesSummaryResponse> StorageRepository::summarizeFiles(
    StorageFilesQuery query) const {
  auto apiObject = filesApi_;
  const auto reply = co_await apiObject->getUserStorageFilesSummary(query.workspaceId, query.kindGroup,
                                                                    query.olderThanDays, query.minSizeBytes);
  if (!reply.data) throw foundation::StateError(u"Empty response from getUserStorageFilesSummary"_s);
  co_return reply.data->data;
}

QCoro::Task<api::StoragePurgeResultResponse> StorageRepository::deleteFiles(
    QList<qint64> mediaUploadIds) const {
  auto apiObject = filesApi_;
  api::DeleteUserStorageFilesRequest request;
  request.mediaUploadIds = std::move(mediaUploadIds);
  const auto reply = co_await apiObject->deleteUserStorageFiles(std::move(request));
  if (!reply.data) throw foundation::StateError(u"Empty response from deleteUserStorageFiles"_s);
  co_return reply.data->data;
}

const foundation::Provider<UserStorageApiFactory> userStorageApiFactoryProvider =
    foundation::Provider<UserStorageApiFactory>::autoDispose(
        u"userStorageApiFactoryProvider"_s, [](foundation::Ref&) -> UserStorageApiFactory {
          return [](std::shared_ptr<foundation::HttpClient> client) {
            return std::make_shared<api::UserStorageApi>(std::move(client));
          };
        });

const foundation::Provider<UserStorageFilesApiFactory> userStorageFilesApiFactoryProvider =
    foundation::Provider<UserStorageFilesApiFactory>::autoDispose(
        u"userStorageFilesApiFactoryProvider"_s, [](foundation::Ref&) -> UserStorageFilesApiFactory {
          return [](std::shared_ptr<foundation::HttpClient> client) {
            return std::make_shared<api::UserStorageFilesApi>(std::move(client));
          };
        });

const foundation::Provider<std::shared_ptr<StorageRepository>> storageRepositoryProvider =
    foundation::Provider<std::shared_ptr<StorageRepository>>::autoDispose(
        u"storageRepositoryProvider"_s, [](foundation::Ref& ref) {
          const UserStorageApiFactory storage = ref.watch(userStorageApiFactoryProvider);
          const UserStorageFilesApiFactory files = ref.watch(userStorageFilesApiFactoryProvider);
          const auto client = ref.watch(apiClientProvider);
          return std::make_shared<StorageRepository>(storage(client), files(client));
        });

}  // namespace halvoren
