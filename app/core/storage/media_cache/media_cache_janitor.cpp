#include "app/core/storage/media_cache/media_cache_janitor.h"

#include "app/core/storage/media_cache/media_cache_dao.h"
#include "app/core/storage/media_cache/media_cache_keys.h"
#include "foundation/async/clock.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>

namespace halvoren {

namespace {

constexpr qint64 kWeekMs = 604800LL * 1000;

qint64& slotOf(MediaCacheBreakdown& b, MediaCacheGroup group) {
  switch (group) {
    case MediaCacheGroup::images:
      return b.images;
    case MediaCacheGroup::video:
      return b.video;
    case MediaCacheGroup::voice:
      return b.voice;
    case MediaCacheGroup::files:
      return b.files;
  }
  return b.files;
}

std::optional<MediaCacheGroup> groupOfOption(MediaCacheClearOption option) {
  switch (option) {
    case MediaCacheClearOption::images:
      return MediaCacheGroup::images;
    case MediaCacheClearOption::video:
      return MediaCacheGroup::video;
    case MediaCacheClearOption::voice:
      return MediaCacheGroup::voice;
    case MediaCacheClearOption::files:
      return MediaCacheGroup::files;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<MediaCacheGroup> mediaCacheGroupOf(const QString& key) {
  if (key.startsWith(songAudioKeyPrefix)) return MediaCacheGroup::files;
  const qsizetype colon = key.lastIndexOf(QLatin1Char(':'));
  if (colon < 0) return std::nullopt;
  const QStringView tail = QStringView(key).mid(colon + 1);
  if (tail == u"voice") return MediaCacheGroup::voice;
  if (tail == u"file") return MediaCacheGroup::files;
  if (tail == u"video") return MediaCacheGroup::video;
  static const QSet<QString> images = {
      QStringLiteral("grid"), QStringLiteral("tile"), QStringLiteral("preview"), QStringLiteral("large"),
      QStringLiteral("full"), QStringLiteral("link"), QStringLiteral("poster")};
  if (images.contains(tail.toString())) return MediaCacheGroup::images;
  return std::nullopt;
}

MediaCacheBreakdown cacheBreakdown(const QList<MediaCacheObject>& rows) {
  MediaCacheBreakdown b;
  for (const auto& row : rows) {
    if (auto group = mediaCacheGroupOf(row.cacheKey)) slotOf(b, *group) += row.length.value_or(0);
  }
  return b;
}

qint64 measureDirectoryBytes(const QString& path) {
  const QFileInfo root(path);
  if (!root.exists() || !root.isDir()) return 0;
  qint64 total = 0;
  QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    const qint64 size = info.size();
    if (size > 0) total += size;
  }
  return total;
}

MediaCacheJanitor::MediaCacheJanitor(MediaCacheJanitorDeps deps) : deps_(std::move(deps)) {}

template <typename F>
auto MediaCacheJanitor::readSafely(const F& reader) const -> decltype(reader()) {
  try {
    if (reader) return reader();
  } catch (...) {
  }
  return nullptr;
}

qint64 MediaCacheJanitor::measureAvatars() const {
  try {
    return deps_.measureAvatarDirectory ? deps_.measureAvatarDirectory() : 0;
  } catch (...) {
    return 0;
  }
}

QCoro::Task<qint64> MediaCacheJanitor::trim() {
  auto self = shared_from_this();
  QList<CacheEntry> over = co_await deps_.index->getObjectsOverCapacity(maxObjects);
  QList<CacheEntry> old = co_await deps_.index->getOldObjects(std::chrono::seconds(0));
  QList<Victim> victims;
  QSet<QString> seen;
  over.append(old);
  for (const CacheEntry& e : over) {
    if (seen.contains(e.key)) continue;
    seen.insert(e.key);
    victims.append({e.key, e.length.value_or(0)});
  }
  co_return co_await evict(victims);
}

QCoro::Task<qint64> MediaCacheJanitor::evict(QList<Victim> victims) {
  auto self = shared_from_this();
  if (victims.isEmpty()) co_return 0;
  std::shared_ptr<CacheManager> manager = readSafely(deps_.mediaManager);
  std::shared_ptr<DecodedImageCache> images = readSafely(deps_.imageCache);
  qint64 freed = 0;
  for (const Victim& v : victims) {
    co_await evictCacheEntry(manager, images, v.key);
    freed += v.length;
  }
  co_return freed;
}

QCoro::Task<qint64> MediaCacheJanitor::clear(MediaCacheClearOption option) {
  auto self = shared_from_this();
  if (option == MediaCacheClearOption::all) co_return co_await clearAll();
  if (option == MediaCacheClearOption::avatars) co_return co_await clearAvatars();
  QList<MediaCacheObject> rows;
  if (option == MediaCacheClearOption::olderThanWeek) {
    rows = co_await deps_.dao->objectsOlderThan(deps_.clock->nowMs() - kWeekMs);
  } else {
    const MediaCacheGroup group = *groupOfOption(option);
    QList<MediaCacheObject> all = co_await deps_.dao->getAll();
    for (const auto& row : all) {
      if (mediaCacheGroupOf(row.cacheKey) == group) rows.append(row);
    }
  }
  QList<Victim> victims;
  for (const auto& row : rows) victims.append({row.cacheKey, row.length.value_or(0)});
  co_return co_await evict(victims);
}

QCoro::Task<qint64> MediaCacheJanitor::clearAll() {
  auto self = shared_from_this();
  MediaCacheBreakdown before;
  try {
    before = co_await breakdown();
  } catch (...) {
  }
  QList<CacheManagerReader> readers;
  readers << deps_.mediaManager << deps_.avatarManager << deps_.storageThumbManager;
  for (const CacheManagerReader& reader : readers) {
    std::shared_ptr<CacheManager> manager = readSafely(reader);
    if (!manager) continue;
    try {
      co_await manager->emptyCache();
    } catch (...) {
    }
  }
  if (auto images = readSafely(deps_.imageCache)) images->clear();
  co_return before.total();
}

QCoro::Task<qint64> MediaCacheJanitor::clearAvatars() {
  auto self = shared_from_this();
  const qint64 measured = measureAvatars();
  if (auto avatars = readSafely(deps_.avatarManager)) {
    try {
      co_await avatars->emptyCache();
    } catch (...) {
    }
  }
  if (auto images = readSafely(deps_.imageCache)) images->clear();
  co_return measured;
}

QCoro::Task<MediaCacheBreakdown> MediaCacheJanitor::breakdown() {
  auto self = shared_from_this();
  QList<MediaCacheObject> rows = co_await deps_.dao->getAll();
  co_return cacheBreakdown(rows).withAvatars(measureAvatars());
}

}  // namespace halvoren
