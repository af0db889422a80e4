// CacheIndex: where a CacheManager records which key is stored in which file. Replaceable: the media cache
// keeps its index in the local database (MediaCacheIndexRepository), the others in a file of their own
// (JsonFileCacheIndex).
//
//   auto entry = co_await index->get(key);                    // none: not cached
//   auto stale = co_await index->getOldObjects(30 days);      // the manager deletes their files and rows
//   auto over = co_await index->getObjectsOverBytes(64 MiB);  // a byte budget: the oldest to drop
//
// Implementations run on the UI thread; a failing query reaches the calling manager.
#pragma once

#include "app/core/storage/media_cache/cache_entry.h"

#include "foundation/async/error.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <chrono>
#include <optional>

namespace halvoren {

// What a byte budget leaves out of an index: the least recently touched entries to drop, oldest first, and
// the bytes of the entries that stay.
struct CacheEntriesOverBytes {
  QList<CacheEntry> entries;
  qint64 keptBytes = 0;
};

class CacheIndex {
 public:
  virtual ~CacheIndex() = default;

  virtual QCoro::Task<bool> open() = 0;
  virtual QCoro::Task<std::optional<CacheEntry>> get(QString key) = 0;
  // Refuses an entry that already has an id; gives the entry back with its new id.
  virtual QCoro::Task<CacheEntry> insert(CacheEntry entry) = 0;
  // Refuses an entry without id; gives the number of entries written.
  virtual QCoro::Task<int> update(CacheEntry entry) = 0;
  virtual QCoro::Task<CacheEntry> updateOrInsert(CacheEntry entry) = 0;
  virtual QCoro::Task<QList<CacheEntry>> getAllObjects() = 0;
  // Entries beyond the `capacity` most recently touched ones (and whatever else the index's own limits add).
  virtual QCoro::Task<QList<CacheEntry>> getObjectsOverCapacity(int capacity) = 0;
  // Entries untouched for longer than `maxAge` (an index may apply its own age instead).
  virtual QCoro::Task<QList<CacheEntry>> getOldObjects(std::chrono::seconds maxAge) = 0;
  // The least recently touched entries whose removal leaves at most `maxBytes` in the others, counted by
  // their lengths (an entry without a length counts as nothing). This default reads every entry; an index
  // that keeps its entries in touch order answers from the oldest ones alone.
  virtual QCoro::Task<CacheEntriesOverBytes> getObjectsOverBytes(qint64 maxBytes);
  virtual QCoro::Task<int> remove(qint64 id) = 0;
  virtual QCoro::Task<int> removeAll(QList<qint64> ids) = 0;
};

// The argument error of an index write that breaks its contract (an insert with an id, an update without).
class CacheIndexArgumentError : public Error {
 public:
  using Error::Error;
};

}  // namespace halvoren
