#include "app/core/storage/media_cache/json_file_cache_index.h"

#include "foundation/async/clock.h"
#include "foundation/async/completer.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/worker_pool.h"

#include <algorithm>
#include <utility>

namespace halvoren {

namespace {

using foundation::DateTime;

// The journal is rewritten when it holds more than twice as many records as entries, and this many more:
// a small index is not rewritten every few changes.
constexpr qint64 kCompactionSlack = 1000;

// As the journal keeps a time: a UTC instant to the millisecond.
DateTime asKept(const DateTime& t) {
  return DateTime::fromMillisecondsSinceEpoch(t.millisecondsSinceEpoch(), true);
}

}  // namespace

JsonFileCacheIndex::JsonFileCacheIndex(QString filePath, std::shared_ptr<foundation::Clock> clock, Io io)
    : journal_(std::make_shared<CacheIndexJournal>(std::move(filePath))),
      clock_(std::move(clock)),
      io_(io == Io::worker ? std::make_unique<foundation::WorkerPool>(1) : nullptr) {}

JsonFileCacheIndex::~JsonFileCacheIndex() {
  lifetime_.end();
  io_.reset();  // waits for the batch being written
  // A quit or a disposed container: what was not written yet is written now, so no change is lost.
  if (!queued_.isEmpty()) journal_->append(queued_);
  if (compactQueued_) journal_->compact();
}

QCoro::Task<> JsonFileCacheIndex::ready() {
  if (loaded_) co_return;
  if (!io_) {
    adopt(journal_->open());
    co_return;
  }
  if (!loading_) loading_.emplace(load());
  const foundation::SharedFuture<> loading = *loading_;
  co_await loading;
}

QCoro::Task<> JsonFileCacheIndex::load() {
  auto alive = lifetime_.token();
  std::shared_ptr<CacheIndexJournal> journal = journal_;
  std::function<CacheIndexJournalRead()> work = [journal] { return journal->open(); };
  std::optional<CacheIndexJournalRead> read;
  try {
    QCoro::Task<CacheIndexJournalRead> reading = io_->run<CacheIndexJournalRead>(std::move(work));
    read = co_await std::move(reading);
  } catch (const std::exception& e) {
    foundation::debugPrint(QStringLiteral("[MediaCache] cannot read the index ") + journal->journalPath() +
                           QStringLiteral(": ") + QString::fromUtf8(e.what()));
  }
  if (!alive) co_return;
  adopt(read ? std::move(*read) : CacheIndexJournalRead{});
}

void JsonFileCacheIndex::adopt(CacheIndexJournalRead read) {
  loaded_ = true;
  entries_ = std::move(read.entries);
  nextId_ = std::max(nextId_, entries_.maxId() + 1);
  journalRecords_ = read.records;
  if (read.skippedLines > 0) {
    foundation::debugPrint(
        QStringLiteral("[MediaCache] skipped %1 unreadable lines of the index ").arg(read.skippedLines) +
        journal_->journalPath());
  }
  if (!read.writable) reportWrite(false);
}

CacheEntry JsonFileCacheIndex::stamped(CacheEntry entry) const {
  entry.touched = asKept(clock_->now());
  entry.validTill = asKept(entry.validTill);
  return entry;
}

QCoro::Task<bool> JsonFileCacheIndex::open() {
  co_await ready();
  co_return true;
}

QCoro::Task<std::optional<CacheEntry>> JsonFileCacheIndex::get(QString key) {
  co_await ready();
  const CacheEntry* entry = entries_.find(key);
  co_return entry ? std::optional<CacheEntry>(*entry) : std::nullopt;
}

CacheEntry JsonFileCacheIndex::insertNow(CacheEntry entry) {
  if (entry.id)
    throw CacheIndexArgumentError(QStringLiteral("Inserted objects shouldn't have an existing id."));
  entry.id = nextId_++;
  entry = stamped(std::move(entry));
  entries_.put(entry);
  record(CacheIndexRecord{.put = entry}, 1);
  return entry;
}

int JsonFileCacheIndex::updateNow(CacheEntry entry) {
  if (!entry.id) throw CacheIndexArgumentError(QStringLiteral("Updated objects should have an existing id."));
  if (!entries_.findId(*entry.id)) return 0;
  entry = stamped(std::move(entry));
  entries_.put(entry);
  record(CacheIndexRecord{.put = entry}, 1);
  return 1;
}

QCoro::Task<CacheEntry> JsonFileCacheIndex::insert(CacheEntry entry) {
  co_await ready();
  co_return insertNow(std::move(entry));
}

QCoro::Task<int> JsonFileCacheIndex::update(CacheEntry entry) {
  co_await ready();
  co_return updateNow(std::move(entry));
}

QCoro::Task<CacheEntry> JsonFileCacheIndex::updateOrInsert(CacheEntry entry) {
  co_await ready();
  if (!entry.id) co_return insertNow(std::move(entry));
  updateNow(entry);
  co_return stamped(std::move(entry));
}

QCoro::Task<QList<CacheEntry>> JsonFileCacheIndex::getAllObjects() {
  co_await ready();
  co_return entries_.oldestFirst();
}

QCoro::Task<QList<CacheEntry>> JsonFileCacheIndex::getObjectsOverCapacity(int capacity) {
  co_await ready();
  const qsizetype over = entries_.size() - std::max(capacity, 0);
  QList<CacheEntry> out;
  entries_.forEachOldestFirst([&](const CacheEntry& e) {
    if (out.size() >= over) return false;
    out.append(e);
    return true;
  });
  co_return out;
}

QCoro::Task<QList<CacheEntry>> JsonFileCacheIndex::getOldObjects(std::chrono::seconds maxAge) {
  co_await ready();
  const qint64 cutoff =
      clock_->nowMs() - std::chrono::duration_cast<std::chrono::milliseconds>(maxAge).count();
  QList<CacheEntry> old;
  entries_.forEachOldestFirst([&](const CacheEntry& e) {
    if (!e.touched) return true;  // never touched: never counted as old
    if (e.touched->millisecondsSinceEpoch() >= cutoff) return false;
    old.append(e);
    return true;
  });
  co_return old;
}

QCoro::Task<CacheEntriesOverBytes> JsonFileCacheIndex::getObjectsOverBytes(qint64 maxBytes) {
  co_await ready();
  CacheEntriesOverBytes over{.entries = {}, .keptBytes = entries_.totalBytes()};
  entries_.forEachOldestFirst([&](const CacheEntry& e) {
    if (over.keptBytes <= maxBytes) return false;
    over.entries.append(e);
    over.keptBytes -= e.length.value_or(0);
    return true;
  });
  co_return over;
}

QCoro::Task<int> JsonFileCacheIndex::remove(qint64 id) {
  QList<qint64> ids;
  ids.append(id);
  co_return co_await removeAll(ids);
}

QCoro::Task<int> JsonFileCacheIndex::removeAll(QList<qint64> ids) {
  co_await ready();
  QList<qint64> removed;
  for (qint64 id : ids) {
    if (entries_.remove(id)) removed.append(id);
  }
  if (!removed.isEmpty()) record(CacheIndexRecord{.removed = removed}, removed.size());
  co_return int(removed.size());
}

QCoro::Task<> JsonFileCacheIndex::flushed() {
  co_await ready();
  if (!writing_ && queued_.isEmpty() && !compactQueued_) co_return;
  foundation::Completer<> done;
  flushWaiters_.append(done);
  const foundation::SharedFuture<> written = done.future();
  co_await written;
}

void JsonFileCacheIndex::record(CacheIndexRecord record, qint64 count) {
  queued_.append(std::move(record));
  journalRecords_ += count;
  if (journalRecords_ > 2 * entries_.size() + kCompactionSlack) {
    compactQueued_ = true;
    journalRecords_ = entries_.size();
  }
  writeNext();
}

void JsonFileCacheIndex::writeNext() {
  if (writing_) return;
  if (queued_.isEmpty() && !compactQueued_) {
    for (foundation::Completer<>& waiter : std::exchange(flushWaiters_, {})) waiter.complete();
    return;
  }
  const QList<CacheIndexRecord> batch = std::exchange(queued_, {});
  const bool compact = std::exchange(compactQueued_, false);
  std::shared_ptr<CacheIndexJournal> journal = journal_;
  std::function<bool()> work = [journal, batch, compact] {
    bool written = journal->append(batch);
    if (compact) written = journal->compact() && written;
    return written;
  };
  if (!io_) {
    reportWrite(work());
    writeNext();
    return;
  }
  writing_ = true;
  io_->post<bool>(&context_, std::move(work), [this](foundation::WorkerResult<bool> result) {
    writing_ = false;
    reportWrite(!result.error && result.value.value_or(false));
    writeNext();
  });
}

void JsonFileCacheIndex::reportWrite(bool ok) {
  if (ok) {
    writeFailed_ = false;
    return;
  }
  if (std::exchange(writeFailed_, true)) return;  // said once for a run of failures
  foundation::debugPrint(QStringLiteral("[MediaCache] cannot write the index ") + journal_->journalPath());
}

}  // namespace halvoren
