#include "app/core/storage/media_cache/cache_manager.h"

#include "app/core/storage/media_cache/private_cache_directory.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QUrl>
#include <QtCore/QUuid>

#include <algorithm>

namespace halvoren {

namespace {

constexpr qint64 kCleanupIntervalMs = 60 * 1000;
constexpr qint64 kDefaultFreshMs = 7LL * 24 * 3600 * 1000;
// Entries go stale after 30 days whatever a reply grants; a year is "for good" here, and far from the range
// where seconds turned into microseconds would overflow.
constexpr qint64 kMaxFreshSeconds = 365LL * 24 * 3600;
// A ".part" file this old belongs to no download still running (in this process or another one sharing the
// folder): its download was cut short by a crash or a quit.
constexpr qint64 kAbandonedPartMs = 60LL * 60 * 1000;

// The freshness a reply grants: Cache-Control max-age when given (at most a year), else a week.
qint64 freshForMs(const foundation::HttpHeaders& headers) {
  const auto control = headers.value(QStringLiteral("cache-control"));
  if (control) {
    static const QRegularExpression maxAge(QStringLiteral("max-age=(\\d+)"));
    const auto match = maxAge.match(*control);
    if (match.hasMatch()) {
      bool fits = false;
      const qint64 seconds = match.captured(1).toLongLong(&fits);
      // Digits too many for an integer still mean a very long time.
      return (fits ? std::min(seconds, kMaxFreshSeconds) : kMaxFreshSeconds) * 1000;
    }
  }
  return kDefaultFreshMs;
}

}  // namespace

CacheManager::CacheManager(CacheManagerConfig config, std::shared_ptr<foundation::Clock> clock)
    : config_(std::move(config)), clock_(std::move(clock)) {}

CacheManager::~CacheManager() = default;

QString CacheManager::directory() const { return QDir(config_.baseDirectory).filePath(config_.name); }

void CacheManager::prepareDirectory() {
  if (!ensurePrivateDirectory(directory())) {
    throw Error(QStringLiteral("The cache folder ") + config_.name +
                QStringLiteral(" is not private to this user"));
  }
  if (partsSwept_) return;
  partsSwept_ = true;
  const qint64 now = clock_->nowMs();
  const QFileInfoList parts =
      QDir(directory()).entryInfoList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden | QDir::System);
  for (const QFileInfo& part : parts) {
    if (now - part.lastModified().toMSecsSinceEpoch() >= kAbandonedPartMs)
      QFile::remove(part.absoluteFilePath());
  }
}

QString CacheManager::fileNameFor(const QString& key, const QString& url) const {
  const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
  QString name = QString::fromLatin1(digest);
  // A short alphanumeric extension from the URL helps viewers that go by the file name; nothing else of the
  // URL or key reaches the file system.
  static const QRegularExpression extension(QStringLiteral("^[A-Za-z0-9]{1,5}$"));
  const QString suffix = QFileInfo(QUrl(url).path()).suffix();
  if (extension.match(suffix).hasMatch()) name += QLatin1Char('.') + suffix.toLower();
  return name;
}

QString CacheManager::absolutePath(const QString& relativePath) const {
  // Index rows come from storage that other code can write: a relative path that would leave the cache's
  // directory is treated as no file at all.
  const QString root = QDir::cleanPath(directory());
  const QString path = QDir::cleanPath(QDir(root).filePath(relativePath));
  if (relativePath.isEmpty() || QDir::isAbsolutePath(relativePath) ||
      !path.startsWith(root + QLatin1Char('/'))) {
    return {};
  }
  return path;
}

QCoro::Task<std::optional<CachedFile>> CacheManager::getFileFromCache(QString key) {
  auto self = shared_from_this();
  std::optional<CacheEntry> entry = co_await config_.index->get(key);
  if (!entry) co_return std::nullopt;
  const QString path = absolutePath(entry->relativePath);
  if (path.isEmpty() || !QFileInfo::exists(path)) {
    if (entry->id) co_await config_.index->remove(*entry->id);
    co_return std::nullopt;
  }
  co_return CachedFile{path, entry->url, entry->validTill};
}

QCoro::Task<QString> CacheManager::getSingleFile(QString url, QString key, QMap<QString, QString> headers) {
  auto self = shared_from_this();
  std::optional<CachedFile> held = co_await getFileFromCache(key);
  if (held) co_return QString(held->path);
  CachedFile fetched = co_await downloadFile(url, key, headers);
  co_return QString(fetched.path);
}

QCoro::Task<CachedFile> CacheManager::downloadFile(QString url, QString key, QMap<QString, QString> headers) {
  auto self = shared_from_this();
  auto running = downloads_.constFind(key);
  if (running != downloads_.cend()) {
    foundation::SharedFuture<CachedFile> shared = running.value().future;
    co_return co_await shared;
  }
  foundation::SharedFuture<CachedFile> future(fetchAndStore(url, key, headers));
  const quint64 id = ++nextDownloadId_;
  downloads_.insert(key, Download{id, future});
  std::exception_ptr failure;
  CachedFile file;
  try {
    file = co_await future;
  } catch (...) {
    failure = std::current_exception();
  }
  auto current = downloads_.constFind(key);
  if (current != downloads_.cend() && current.value().id == id) downloads_.erase(current);
  if (failure) std::rethrow_exception(failure);
  co_return file;
}

QCoro::Task<CachedFile> CacheManager::fetchAndStore(QString url, QString key,
                                                    QMap<QString, QString> headers) {
  auto self = shared_from_this();
  prepareDirectory();
  const QString tempPath =
      QDir(directory())
          .filePath(QStringLiteral("download-") + QUuid::createUuid().toString(QUuid::WithoutBraces) +
                    QStringLiteral(".part"));
  std::exception_ptr failure;
  FileServiceResponse response;
  try {
    response = co_await config_.fileService->get(url, headers, tempPath);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    QFile::remove(tempPath);
    std::rethrow_exception(failure);
  }
  if (!response.isSuccess()) {
    QFile::remove(tempPath);
    throw CacheDownloadError(QStringLiteral("Invalid statusCode: %1").arg(response.statusCode),
                             response.statusCode);
  }
  const foundation::DateTime now = clock_->now();
  CacheEntry entry;
  entry.url = url;
  entry.key = key;
  entry.validTill = now.addMicroseconds(freshForMs(response.headers) * 1000);
  entry.eTag = response.headers.value(QStringLiteral("etag"));
  co_return co_await store(entry, tempPath, QFileInfo(tempPath).size());
}

QCoro::Task<CachedFile> CacheManager::putFile(QString url, QString key, QByteArray bytes) {
  auto self = shared_from_this();
  prepareDirectory();
  const QString tempPath =
      QDir(directory())
          .filePath(QStringLiteral("put-") + QUuid::createUuid().toString(QUuid::WithoutBraces) +
                    QStringLiteral(".part"));
  QFile file(tempPath);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    file.remove();
    throw Error(QStringLiteral("Cannot write the cache file: ") + file.errorString());
  }
  file.close();
  CacheEntry entry;
  entry.url = url;
  entry.key = key;
  entry.validTill = clock_->now().addMicroseconds(kDefaultFreshMs * 1000);
  co_return co_await store(entry, tempPath, bytes.size());
}

QCoro::Task<CachedFile> CacheManager::store(CacheEntry entry, QString tempPath, qint64 length) {
  auto self = shared_from_this();
  std::optional<CacheEntry> existing;
  std::exception_ptr failure;
  try {
    existing = co_await config_.index->get(entry.key);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    QFile::remove(tempPath);
    std::rethrow_exception(failure);
  }
  entry.relativePath = fileNameFor(entry.key, entry.url);
  entry.length = length;
  const QString finalPath = absolutePath(entry.relativePath);
  if (existing) {
    entry.id = existing->id;
    const QString oldPath = absolutePath(existing->relativePath);
    if (!oldPath.isEmpty() && oldPath != finalPath) QFile::remove(oldPath);
  }
  QFile::remove(finalPath);
  if (!QFile::rename(tempPath, finalPath)) {
    QFile::remove(tempPath);
    throw Error(QStringLiteral("Cannot move the downloaded file into the cache"));
  }
  foundation::makeFilePrivate(finalPath);
  if (entry.id) {
    // The entry may have been removed since it was read (a trim, an eviction): then it is added anew.
    const int written = co_await config_.index->update(entry);
    if (written == 0) entry.id.reset();
  }
  if (!entry.id) entry = co_await config_.index->insert(entry);
  scheduleCleanup();
  co_return CachedFile{finalPath, entry.url, entry.validTill};
}

QCoro::Task<> CacheManager::removeFile(QString key) {
  auto self = shared_from_this();
  std::optional<CacheEntry> entry = co_await config_.index->get(key);
  if (!entry) co_return;
  QList<CacheEntry> doomed;
  doomed.append(*entry);
  co_await removeEntries(doomed);
}

QCoro::Task<> CacheManager::emptyCache() {
  auto self = shared_from_this();
  QList<CacheEntry> all = co_await config_.index->getAllObjects();
  co_await removeEntries(all);
  // Files no entry names (interrupted downloads, rows lost with a database reset) go too.
  QDir dir(directory());
  if (dir.exists()) {
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
      QFile::remove(info.absoluteFilePath());
    }
  }
}

QCoro::Task<> CacheManager::cleanup() {
  auto self = shared_from_this();
  QList<CacheEntry> over = co_await config_.index->getObjectsOverCapacity(config_.maxNrOfCacheObjects);
  QList<CacheEntry> old = co_await config_.index->getOldObjects(config_.stalePeriod);
  QList<CacheEntry> doomed;
  QSet<qint64> seen;
  over.append(old);
  for (const CacheEntry& e : over) {
    if (e.id && seen.contains(*e.id)) continue;
    if (e.id) seen.insert(*e.id);
    doomed.append(e);
  }
  co_await removeEntries(doomed);
}

QCoro::Task<> CacheManager::removeEntries(QList<CacheEntry> entries) {
  auto self = shared_from_this();
  if (entries.isEmpty()) co_return;
  QList<qint64> ids;
  for (const CacheEntry& e : entries) {
    const QString path = absolutePath(e.relativePath);
    if (!path.isEmpty()) QFile::remove(path);
    if (e.id) ids.append(*e.id);
  }
  co_await config_.index->removeAll(ids);
}

QCoro::Task<> CacheManager::runCleanup(std::shared_ptr<CacheManager> self) {
  std::exception_ptr failure;
  try {
    co_await self->cleanup();
  } catch (...) {
    failure = std::current_exception();
  }
  self->cleanupRunning_ = false;
  if (failure) std::rethrow_exception(failure);
}

void CacheManager::scheduleCleanup() {
  const qint64 now = clock_->nowMs();
  if (cleanupRunning_ || (lastCleanupMs_ && now - *lastCleanupMs_ < kCleanupIntervalMs)) return;
  lastCleanupMs_ = now;
  cleanupRunning_ = true;
  foundation::spawn(runCleanup(shared_from_this()),
                    QStringLiteral("[MediaCache] cleanup of ") + config_.name + QStringLiteral(" failed:"));
}

}  // namespace halvoren
