#include "app/main/storage_files_wiring.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/route_table/route_arguments.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/core/storage/media_cache/media_cache_keys.h"
#include "app/features/chat/presentation/media_viewer/media_item.h"
#include "app/features/storage/domain/storage_file_open.h"
#include "app/features/storage/domain/storage_media_url_provider.h"
#include "app/features/storage/presentation/storage_files_screen.h"
#include "app/main/storage_media_viewer_feed.h"

#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kStorageFilesWiringArea = u"[Storage]"_s;

}  // namespace

FilePreviewArgs storageFilePreviewArgs(const api::UserStorageFileResponse& file,
                                       const StorageMediaProxy& proxy) {
  return FilePreviewArgs{.url = proxy.original(file.mediaUploadId),
                         .fileName = storageFileDisplayName(file),
                         .mimeType = file.contentType,
                         .sizeBytes = file.sizeBytes,
                         .cacheKey = mediaCacheKey(file.mediaUploadId, MediaCacheVariant::file),
                         .mediaId = file.mediaUploadId};
}

StorageFileOpener storageFileOpener(foundation::ProviderContainer* container) {
  StorageFileOpener opener;
  opener.openGallery = [container](QPointer<QWidget>, StorageFilesQuery key, qint64 mediaUploadId) {
    auto router = container->read(appRouterProvider);
    if (!router) return;
    const qint64 workspaceId = key.workspaceId;
    auto feed = std::make_shared<const StorageMediaViewerFeed>(std::move(key));
    auto args = std::make_shared<const MediaViewerArgs>(
        MediaViewerArgs{.feed = feed, .messageId = mediaUploadId, .mediaIndex = 0});
    foundation::spawn(router->push(AppRoutes::settingsStorageFileViewPath(workspaceId), args),
                      kStorageFilesWiringArea);
  };
  opener.openFilePreview = [container](QPointer<QWidget>, qint64 workspaceId,
                                       api::UserStorageFileResponse file) {
    auto router = container->read(appRouterProvider);
    if (!router) return;
    auto args = std::make_shared<const FilePreviewArgs>(
        storageFilePreviewArgs(file, container->read(storageMediaProxyProvider)));
    foundation::spawn(router->push(AppRoutes::settingsStorageFilePreviewPath(workspaceId), args),
                      kStorageFilesWiringArea);
  };
  return opener;
}

void registerStorageFilesScreens(AppScreenRegistry& registry) {
  registry.add(u"/settings/storage/files/:workspaceId"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 const qint64 workspaceId = state.pathParameters.value(u"workspaceId"_s).toLongLong();
                 return new StorageFilesScreen(container, workspaceId,
                                               RouteArguments::storageFilesFilter(state));
               });
}

std::vector<foundation::Override> storageFilesOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(storageFileOpenerProvider.overrideWith(
      [](foundation::Ref& ref) { return storageFileOpener(&ref.container()); }));
  return overrides;
}

}  // namespace halvoren
