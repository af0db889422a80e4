// MediaCacheJanitor: keeps the media cache within the user's budget, clears it by kind of media on request
// and reports how many bytes each kind holds.
//
//   auto janitor = container.read(mediaCacheJanitorProvider);
//   foundation::spawn(janitor->trim(), u"[MediaCacheJanitor]"_s);        // start-up, budget change, prefetch
//   qint64 freed = co_await janitor->clear(MediaCacheClearOption::video);
//   MediaCacheBreakdown b = co_await janitor->breakdown();
//
// Trims may overlap; evicting a key twice is harmless. A trim or a group clear fails only when the index
// cannot be read; every other step ignores its own failure. The avatar and storage-thumbnail caches are not
// trimmed here (they keep their own limits). UI thread only; keep it in a shared_ptr.
#pragma once

#include "app/core/storage/media_cache/cache_index.h"
#include "app/core/storage/media_cache/media_cache_eviction.h"

#include "foundation/async/task.h"

#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class MediaCacheDao;
struct MediaCacheObject;

enum class MediaCacheGroup { images, video, voice, files };
enum class MediaCacheClearOption { all, images, video, voice, files, avatars, olderThanWeek };

// The group of a cache key; none for keys no group counts (avatars, unknown shapes).
std::optional<MediaCacheGroup> mediaCacheGroupOf(const QString& key);

struct MediaCacheBreakdown {
  qint64 images = 0;
  qint64 video = 0;
  qint64 voice = 0;
  qint64 files = 0;
  qint64 avatars = 0;

  qint64 total() const { return images + video + voice + files + avatars; }
  MediaCacheBreakdown withAvatars(qint64 bytes) const {
    MediaCacheBreakdown copy = *this;
    copy.avatars = bytes;
    return copy;
  }
  bool operator==(const MediaCacheBreakdown&) const = default;
};

// Bytes per group of the rows' keys (a missing length counts 0); avatars 0.
MediaCacheBreakdown cacheBreakdown(const QList<MediaCacheObject>& rows);

// The total length of the files under `path`, recursively, links not followed; 0 when it does not exist or
// cannot be listed. Files whose size cannot be read are skipped.
qint64 measureDirectoryBytes(const QString& path);

struct MediaCacheJanitorDeps {
  std::shared_ptr<MediaCacheDao> dao;
  std::shared_ptr<CacheIndex> index;  // the media cache's index (its cleanup queries apply the budget)
  CacheManagerReader mediaManager;
  CacheManagerReader avatarManager;                                // may give none
  CacheManagerReader storageThumbManager;                          // may give none
  std::function<std::shared_ptr<DecodedImageCache>()> imageCache;  // may give none
  std::function<qint64()> measureAvatarDirectory;
  std::shared_ptr<foundation::Clock> clock;
};

class MediaCacheJanitor : public std::enable_shared_from_this<MediaCacheJanitor> {
 public:
  static constexpr int maxObjects = 5000;

  explicit MediaCacheJanitor(MediaCacheJanitorDeps deps);

  // Bytes evicted.
  QCoro::Task<qint64> trim();
  // Bytes freed.
  QCoro::Task<qint64> clear(MediaCacheClearOption option);
  QCoro::Task<MediaCacheBreakdown> breakdown();

 private:
  struct Victim {
    QString key;
    qint64 length = 0;
  };
  QCoro::Task<qint64> evict(QList<Victim> victims);
  QCoro::Task<qint64> clearAll();
  QCoro::Task<qint64> clearAvatars();
  qint64 measureAvatars() const;
  template <typename F>
  auto readSafely(const F& reader) const -> decltype(reader());

  MediaCacheJanitorDeps deps_;
};

}  // namespace halvoren
