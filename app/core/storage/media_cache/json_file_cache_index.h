// JsonFileCacheIndex: the default index of a file cache — its entries in memory (CacheIndexEntries), kept on
// disk as a journal of JSON lines beside the file it is named by (CacheIndexJournal), so that the cache
// survives a restart.
//
//   auto index = std::make_shared<JsonFileCacheIndex>(base + u"/halvorenAvatarCache.index.json"_s, clock);
//   // on disk: base/halvorenAvatarCache.index.journal; an index.json of an older version is taken over
//
// A change costs the same with 50,000 entries as with 100: it is one record appended to the journal, and the
// journal is rewritten with the live entries alone once it holds about twice as many records as entries (so
// a rewrite comes only after as many changes as there are entries). Reading the journal at the first call,
// appending and rewriting happen on a worker thread of the index's own, one after another in the order the
// changes were made, and never hold up the calls: only the first call waits, for the read. Changes not yet
// on disk when the index is destroyed are written then. A journal that cannot be read starts an empty index.
//
// The files sit beside the cache's directory, not in it, so emptying the directory keeps them consistent
// with a following removeAll. Touched times are stamped with the clock on every write; times are kept to
// the millisecond (UTC instants), as the journal keeps them. The cleanup queries use the manager's limit and stale period
// as given, and answer oldest first.
//
// UI thread only. `Io::inStep` does the file work in the calls themselves, for tests that want it in step
// with a fake clock.
#pragma once

#include "app/core/storage/media_cache/cache_index.h"
#include "app/core/storage/media_cache/cache_index_entries.h"
#include "app/core/storage/media_cache/cache_index_journal.h"

#include "foundation/async/completer.h"
#include "foundation/async/lifetime.h"
#include "foundation/async/shared_future.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::foundation {
class WorkerPool;
}  // namespace halvoren::foundation

namespace halvoren {

class JsonFileCacheIndex final : public CacheIndex {
 public:
  enum class Io { worker, inStep };

  JsonFileCacheIndex(QString filePath, std::shared_ptr<foundation::Clock> clock, Io io = Io::worker);
  ~JsonFileCacheIndex() override;
  JsonFileCacheIndex(const JsonFileCacheIndex&) = delete;
  JsonFileCacheIndex& operator=(const JsonFileCacheIndex&) = delete;

  QCoro::Task<bool> open() override;
  QCoro::Task<std::optional<CacheEntry>> get(QString key) override;
  QCoro::Task<CacheEntry> insert(CacheEntry entry) override;
  QCoro::Task<int> update(CacheEntry entry) override;
  QCoro::Task<CacheEntry> updateOrInsert(CacheEntry entry) override;
  QCoro::Task<QList<CacheEntry>> getAllObjects() override;
  QCoro::Task<QList<CacheEntry>> getObjectsOverCapacity(int capacity) override;
  QCoro::Task<QList<CacheEntry>> getOldObjects(std::chrono::seconds maxAge) override;
  QCoro::Task<CacheEntriesOverBytes> getObjectsOverBytes(qint64 maxBytes) override;
  QCoro::Task<int> remove(qint64 id) override;
  QCoro::Task<int> removeAll(QList<qint64> ids) override;

  // Completes once every change made so far is on disk.
  QCoro::Task<> flushed();
  const QString& journalPath() const { return journal_->journalPath(); }

 private:
  QCoro::Task<> ready();
  QCoro::Task<> load();
  void adopt(CacheIndexJournalRead read);
  CacheEntry stamped(CacheEntry entry) const;
  CacheEntry insertNow(CacheEntry entry);
  int updateNow(CacheEntry entry);
  void record(CacheIndexRecord record, qint64 count);
  void writeNext();
  void reportWrite(bool ok);

  std::shared_ptr<CacheIndexJournal> journal_;  // used on the worker, one batch at a time
  std::shared_ptr<foundation::Clock> clock_;
  bool loaded_ = false;
  std::optional<foundation::SharedFuture<>> loading_;
  CacheIndexEntries entries_;
  qint64 nextId_ = 1;
  qint64 journalRecords_ = 0;  // records in the journal once what is queued is written
  QList<CacheIndexRecord> queued_;
  bool compactQueued_ = false;
  bool writing_ = false;
  bool writeFailed_ = false;
  QList<foundation::Completer<>> flushWaiters_;
  foundation::Lifetime lifetime_;
  QObject context_;                             // the worker's answers go to it; none after the index
  std::unique_ptr<foundation::WorkerPool> io_;  // null in step; destroyed first: waits for the running batch
};

}  // namespace halvoren
