// StorageFileRowThumbnails: the thumbnails of the stored file rows — painted rows have no image widget of
// their own. A thumbnail is asked for once, through the image loader under the storage thumbnail key
// ("storage-thumb:" + id) of the storage thumbnail cache, when a row first paints it; `onArrived` runs when
// it has come, so that the list repaints. A thumbnail that fails is not asked for again: its row paints the
// kind's icon instead.
//
//   auto thumbs = std::make_shared<StorageFileRowThumbnails>(sources, [list] { list->update(); });
//   switch (thumbs->state(file.mediaUploadId, *file.thumbnailUrl, 80).kind) { … }
//
// Without a loader, or for a URL that is not http or https, every thumbnail counts as failed. The loader and
// the cache are asked for at each paint and never kept: a screen torn down with the container that owns them
// holds no part of them. UI thread; keep it in a shared_ptr (loads hold a weak one).
#pragma once

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class CacheManager;
class ImageLoader;

// The image loader and the storage thumbnail cache of the moment (either may be null).
struct StorageFileThumbSources {
  std::shared_ptr<ImageLoader> loader;
  std::shared_ptr<CacheManager> manager;
};

struct StorageFileThumb {
  enum class Kind { loading, ready, failed };
  Kind kind = Kind::loading;
  QImage image;  // when ready
};

class StorageFileRowThumbnails : public std::enable_shared_from_this<StorageFileRowThumbnails> {
 public:
  StorageFileRowThumbnails(std::function<StorageFileThumbSources()> sources, std::function<void()> onArrived);

  // `maxSide` in device pixels.
  StorageFileThumb state(qint64 mediaUploadId, const QString& url, int maxSide);

 private:
  std::function<StorageFileThumbSources()> sources_;
  std::function<void()> onArrived_;
  QSet<QString> loading_;
  QSet<QString> failed_;

  friend struct StorageFileRowThumbnailsLoad;
};

}  // namespace halvoren
