// The wiring of the stored file list into start-up: its screen at "/settings/storage/files/:workspaceId"
// (the filters and pre-selection read from the query), and the opener through which its files reach the
// chat's media viewer (photos and videos, over the list's own controller) and file preview (voice messages
// and other files), pushed on the app router at the storage view and preview locations.
//
//   registerStorageFilesScreens(*registry);                                       // buildAppScreenRegistry
//   for (auto& o : storageFilesOverrides()) overrides.push_back(std::move(o));   // part of startUpOverrides
//
// Pure construction; everything built runs on the UI thread.
#pragma once

#include "app/features/chat/presentation/file_preview/file_preview_args.h"
#include "app/features/storage/domain/storage_media_url.h"
#include "app/features/storage/presentation/storage_files_screen_opener.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_base.h"
#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerStorageFilesScreens(AppScreenRegistry& registry);

std::vector<foundation::Override> storageFilesOverrides();

// The opener that pushes the viewer and the preview on the container's app router.
StorageFileOpener storageFileOpener(foundation::ProviderContainer* container);

// What the file preview of a stored file receives.
FilePreviewArgs storageFilePreviewArgs(const api::UserStorageFileResponse& file,
                                       const StorageMediaProxy& proxy);

}  // namespace halvoren
