// JsonFileCacheIndex: the default index of a file cache — its entries in memory, saved whole to one JSON
// file after every change so that the cache survives a restart.
//
//   auto index = std::make_shared<JsonFileCacheIndex>(base + u"/halvorenAvatarCache.index.json"_s, clock);
//
// The file sits beside the cache's directory, not in it, so emptying the directory keeps it consistent with
// a following removeAll. A file that cannot be read starts an empty index. Touched times are stamped with
// the clock on every write; the cleanup queries use the manager's limit and stale period as given.
//
// UI thread only.
#pragma once

#include "app/core/storage/media_cache/cache_index.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

namespace halvoren {

class JsonFileCacheIndex final : public CacheIndex {
 public:
  JsonFileCacheIndex(QString filePath, std::shared_ptr<foundation::Clock> clock);

  QCoro::Task<bool> open() override;
  QCoro::Task<std::optional<CacheEntry>> get(QString key) override;
  QCoro::Task<CacheEntry> insert(CacheEntry entry) override;
  QCoro::Task<int> update(CacheEntry entry) override;
  QCoro::Task<CacheEntry> updateOrInsert(CacheEntry entry) override;
  QCoro::Task<QList<CacheEntry>> getAllObjects() override;
  QCoro::Task<QList<CacheEntry>> getObjectsOverCapacity(int capacity) override;
  QCoro::Task<QList<CacheEntry>> getOldObjects(std::chrono::seconds maxAge) override;
  QCoro::Task<int> remove(qint64 id) override;
  QCoro::Task<int> removeAll(QList<qint64> ids) override;

 private:
  void load();
  void save() const;
  CacheEntry insertNow(CacheEntry entry);
  int updateNow(const CacheEntry& entry);

  QString filePath_;
  std::shared_ptr<foundation::Clock> clock_;
  bool loaded_ = false;
  qint64 nextId_ = 1;
  QList<CacheEntry> entries_;
};

}  // namespace halvoren
