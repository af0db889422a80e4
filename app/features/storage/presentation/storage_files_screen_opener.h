// StorageFileOpener: how the stored file list opens a file — a photo or video in the media viewer over the
// list, a voice message or another file in the file preview. Both screens belong to the chat; the start-up
// wiring overrides storageFileOpenerProvider with the opener that pushes them (app/main). Without that
// override nothing opens.
//
//   const StorageFileOpener opener = container.read(storageFileOpenerProvider);
//   if (opener.openGallery) opener.openGallery(this, key, file.mediaUploadId);
//
// `key` is the list's own key (the screen's arguments), so that the viewer shares the list's controller.
// UI thread only.
#pragma once

#include "app/features/storage/data/storage_repository.h"
#include "halvoren_api/model/users_models.h"

#include "foundation/di/provider.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

struct StorageFileOpener {
  std::function<void(QPointer<QWidget> context, StorageFilesQuery key, qint64 mediaUploadId)> openGallery;
  std::function<void(QPointer<QWidget> context, qint64 workspaceId, api::UserStorageFileResponse file)>
      openFilePreview;
};

extern const foundation::Provider<StorageFileOpener> storageFileOpenerProvider;

}  // namespace halvoren
