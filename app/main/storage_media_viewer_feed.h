// StorageMediaViewerFeed: the media viewer over a stored file list: every photo and video of the files loaded
// so far, in list order (voice messages and other files are left out, so swiping skips them), each keyed by
// its upload id and the index 0. It watches the files controller of the list's key — the one the file list
// screen watches — so the viewer shows what that list holds now, with the kind and order chosen there, and
// asks it for the next page near the end. No participants; nothing is deleted or forwarded from here.
//
//   auto feed = std::make_shared<const StorageMediaViewerFeed>(key);
//   router->push(AppRoutes::settingsStorageFileViewPath(key.workspaceId),
//                std::make_shared<const MediaViewerArgs>(MediaViewerArgs{feed, uploadId, 0}));
//
// UI thread only.
#pragma once

#include "app/features/chat/presentation/media_viewer/media_viewer_feed.h"
#include "app/features/storage/data/storage_repository.h"
#include "app/features/storage/domain/storage_media_url.h"
#include "halvoren_api/model/users_models.h"

namespace halvoren {

class StorageMediaViewerFeed : public MediaViewerFeed {
 public:
  explicit StorageMediaViewerFeed(StorageFilesQuery key) : key_(std::move(key)) {}

  const StorageFilesQuery& key() const { return key_; }

  MediaViewerFeedSnapshot watch(foundation::Ref& ref) const override;
  void loadMore(foundation::ProviderContainer& container) const override;

 private:
  StorageFilesQuery key_;
};

// The viewer's items of the loaded files: photos and videos only, in list order.
QList<MediaItem> collectStorageMedia(const QList<api::UserStorageFileResponse>& files,
                                     const StorageMediaProxy& proxy);

}  // namespace halvoren
