// MediaViewerActions: save and share of the media viewer's current item. Both read the item's full-quality
// file (its original, or the video download) from the media cache, or use a local file, and hand it on
// through the chat's door (ReceivedFileDoor) under viewerSuggestedName: a share is a staged, marked copy.
//
//   MediaViewerActions actions(cache, system, door);
//   co_await actions.save(this, item, nowMs);    // the save dialog; a toast says how it went; never throws
//   co_await actions.share(this, item, nowMs);   // the share menu; failures are silent
//
// UI thread only.
#pragma once

#include "app/features/chat/application/received_files/received_file_door.h"
#include "app/features/chat/presentation/file_preview/file_preview_system.h"
#include "app/features/chat/presentation/media_viewer/media_item.h"

#include "foundation/async/task.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

namespace halvoren {

class CacheManager;

// The cache key save and share read under: a video's download key, else the original's, else the page's.
std::optional<QString> localFileCacheKeyFor(const MediaItem& item);

// The name the save dialog proposes: "halvoren_<ms>.jpg" / ".mp4" for a web address, else the local file's
// own name.
QString viewerSuggestedName(const MediaItem& item, qint64 nowMs);

class MediaViewerActions {
 public:
  MediaViewerActions(std::shared_ptr<CacheManager> cache, std::shared_ptr<FilePreviewSystem> system,
                     std::shared_ptr<const ReceivedFileDoor> door);

  QCoro::Task<> save(QPointer<QWidget> context, MediaItem item, qint64 nowMs);
  QCoro::Task<> share(QPointer<QWidget> context, MediaItem item, qint64 nowMs);

 private:
  QCoro::Task<ReceivedFile> localFile(MediaItem item, qint64 nowMs);

  std::shared_ptr<CacheManager> cache_;
  std::shared_ptr<FilePreviewSystem> system_;
  std::shared_ptr<const ReceivedFileDoor> door_;
};

}  // namespace halvoren
