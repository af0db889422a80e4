// CacheManager: a named file cache — files downloaded once under a text key and served from disk, with an
// index of its entries, a stale period, an object limit and a file service that downloads.
//
//   CacheManager cache({.name = u"halvorenMediaCache"_s, .baseDirectory = defaultMediaCacheBaseDirectory(),
//                       .stalePeriod = 30 days, .maxNrOfCacheObjects = 5000,
//                       .index = index, .fileService = service}, clock);   // clock: shared_ptr<Clock>
//   QString path = co_await cache.getSingleFile(url, u"media:42:preview"_s);   // cached or downloaded
//   auto held = co_await cache.getFileFromCache(key);                          // none: not on disk
//   co_await cache.removeFile(key);
//
// Files live in baseDirectory/name under a name made from the SHA-256 of the key (never the key itself),
// so no key can reach outside the directory. That folder is private to the user (0700, files 0600); a folder
// someone else owns or may write into is never used: downloads then fail. A failed download leaves no ".part"
// file, and those of downloads cut short by a crash are removed when the folder is first used. Downloads of
// the same key at the same time share one fetch. After a download the manager cleans up on its own, at most
// once a minute: the index's entries over the object limit and older than the stale period lose their files
// and rows.
//
// UI thread only. Create it in a shared_ptr: running work keeps the manager alive.
#pragma once

#include "app/core/storage/media_cache/cache_index.h"
#include "app/core/storage/media_cache/file_service.h"

#include "foundation/async/shared_future.h"
#include "foundation/time/date_time.h"

#include "foundation/async/task.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <chrono>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

struct CacheManagerConfig {
  QString name;           // the cache's directory name under baseDirectory
  QString baseDirectory;  // private to the user: see private_cache_directory.h
  std::chrono::seconds stalePeriod{std::chrono::hours(24 * 30)};
  int maxNrOfCacheObjects = 200;
  std::shared_ptr<CacheIndex> index;
  std::shared_ptr<FileService> fileService;
};

struct CachedFile {
  QString path;  // absolute
  QString url;
  foundation::DateTime validTill;
  bool operator==(const CachedFile&) const = default;
};

// A download that ended with a status other than 2xx.
class CacheDownloadError : public Error {
 public:
  CacheDownloadError(QString message, int statusCode) : Error(std::move(message)), statusCode_(statusCode) {}
  int statusCode() const { return statusCode_; }

 private:
  int statusCode_;
};

class CacheManager : public std::enable_shared_from_this<CacheManager> {
 public:
  CacheManager(CacheManagerConfig config, std::shared_ptr<foundation::Clock> clock);
  ~CacheManager();
  CacheManager(const CacheManager&) = delete;
  CacheManager& operator=(const CacheManager&) = delete;

  const CacheManagerConfig& config() const { return config_; }
  QString directory() const;

  // The file stored under `key`, when its index entry exists and the file is on disk; none otherwise (an
  // entry whose file vanished is forgotten).
  QCoro::Task<std::optional<CachedFile>> getFileFromCache(QString key);
  // The cached file of `key`, or the download of `url` stored under `key`. Throws on a failed download.
  QCoro::Task<QString> getSingleFile(QString url, QString key, QMap<QString, QString> headers = {});
  // Downloads `url` and stores it under `key`, replacing what was there. Throws on failure.
  QCoro::Task<CachedFile> downloadFile(QString url, QString key, QMap<QString, QString> headers = {});
  // Stores `bytes` under `key` as if downloaded from `url`.
  QCoro::Task<CachedFile> putFile(QString url, QString key, QByteArray bytes);
  // Deletes the file and the index entry of `key`; nothing when absent.
  QCoro::Task<> removeFile(QString key);
  // Deletes the files and the index entries of `entries` (as the index gave them), in one index write.
  QCoro::Task<> removeEntries(QList<CacheEntry> entries);
  // Deletes every file and index entry.
  QCoro::Task<> emptyCache();
  // Applies the object limit and the stale period now.
  QCoro::Task<> cleanup();

 private:
  static QCoro::Task<> runCleanup(std::shared_ptr<CacheManager> self);
  QCoro::Task<CachedFile> fetchAndStore(QString url, QString key, QMap<QString, QString> headers);
  QCoro::Task<CachedFile> store(CacheEntry entry, QString tempPath, qint64 length);
  void scheduleCleanup();
  // Makes the cache's folder (private to this user) and, once per manager, removes the ".part" files that
  // downloads cut short by an earlier crash or quit left behind. Throws when the folder is not private.
  void prepareDirectory();
  QString fileNameFor(const QString& key, const QString& url) const;
  QString absolutePath(const QString& relativePath) const;

  CacheManagerConfig config_;
  std::shared_ptr<foundation::Clock> clock_;
  struct Download {
    quint64 id;
    foundation::SharedFuture<CachedFile> future;
  };
  QHash<QString, Download> downloads_;
  quint64 nextDownloadId_ = 0;
  std::optional<qint64> lastCleanupMs_;
  bool cleanupRunning_ = false;
  bool partsSwept_ = false;
};

}  // namespace halvoren
