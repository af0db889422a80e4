#include "app/core/storage/media_cache/media_cache_index_repository.h"
#include "app/core/storage/media_cache/media_cache_dao.h"
#include "foundation/async/clock.h"

#include <QtCore/QSet>

namespace halvoren {

using foundation::ColumnValue;
using foundation::DateTime;

namespace {

QList<CacheEntry> entriesOf(const QList<MediaCacheObject>& rows) {
  QList<CacheEntry> entries;
  entries.reserve(rows.size());
  for (const auto& row : rows) entries.append(MediaCacheIndexRepository::entryFromRow(row));
  return entries;
}

}  // namespace

MediaCacheIndexRepository::MediaCacheIndexRepository(std::shared_ptr<MediaCacheDao> dao,
                                                     std::shared_ptr<foundation::Clock> clock,
                                                     BudgetReader budget)
    : dao_(std::move(dao)), clock_(std::move(clock)), budget_(std::move(budget)) {}

CacheEntry MediaCacheIndexRepository::entryFromRow(const MediaCacheObject& row) {
  CacheEntry e;
  e.id = row.id;
  e.url = row.url;
  e.key = row.cacheKey;
  e.relativePath = row.relativePath;
  e.validTill = DateTime::fromMillisecondsSinceEpoch(row.validTill);
  e.eTag = row.eTag;
  e.length = row.length;
  if (row.touched) e.touched = DateTime::fromMillisecondsSinceEpoch(*row.touched);
  return e;
}

MediaCacheObjectsCompanion MediaCacheIndexRepository::companionOf(const CacheEntry& entry,
                                                                  qint64 touchedMs) const {
  MediaCacheObjectsCompanion c;
  c.url = entry.url;
  c.cacheKey = entry.key;
  c.relativePath = entry.relativePath;
  c.validTill = entry.validTill.millisecondsSinceEpoch();
  c.eTag = ColumnValue<QString>::ofNullable(entry.eTag);
  c.length = ColumnValue<qint64>::ofNullable(entry.length);
  c.touched = touchedMs;
  return c;
}

QCoro::Task<bool> MediaCacheIndexRepository::open() { co_return true; }

QCoro::Task<std::optional<CacheEntry>> MediaCacheIndexRepository::get(QString key) {
  auto dao = dao_;
  std::optional<MediaCacheObject> row = co_await dao->findByKey(key);
  if (!row) co_return std::nullopt;
  co_return entryFromRow(*row);
}

QCoro::Task<CacheEntry> MediaCacheIndexRepository::insert(CacheEntry entry) {
  if (entry.id)
    throw CacheIndexArgumentError(QStringLiteral("Inserted objects shouldn't have an existing id."));
  auto dao = dao_;
  const DateTime now = clock_->now();
  const qint64 id = co_await dao->insertObject(companionOf(entry, now.millisecondsSinceEpoch()));
  entry.id = id;
  entry.touched = DateTime::fromMillisecondsSinceEpoch(now.millisecondsSinceEpoch());
  co_return entry;
}

QCoro::Task<int> MediaCacheIndexRepository::update(CacheEntry entry) {
  if (!entry.id) throw CacheIndexArgumentError(QStringLiteral("Updated objects should have an existing id."));
  auto dao = dao_;
  MediaCacheObjectsCompanion c = companionOf(entry, clock_->nowMs());
  c.id = *entry.id;
  const qint64 written = co_await dao->updateById(*entry.id, c);
  co_return static_cast<int>(written);
}

QCoro::Task<CacheEntry> MediaCacheIndexRepository::updateOrInsert(CacheEntry entry) {
  if (!entry.id) co_return co_await insert(entry);
  const qint64 now = clock_->nowMs();
  co_await update(entry);
  entry.touched = DateTime::fromMillisecondsSinceEpoch(now);
  co_return entry;
}

QCoro::Task<QList<CacheEntry>> MediaCacheIndexRepository::getAllObjects() {
  auto dao = dao_;
  co_return entriesOf(co_await dao->getAll());
}

QCoro::Task<QList<CacheEntry>> MediaCacheIndexRepository::getObjectsOverCapacity(int capacity) {
  auto dao = dao_;
  const MediaCacheBudget budget = budget_();
  QList<MediaCacheObject> overCount = co_await dao->objectsOverCapacity(capacity);
  QList<MediaCacheObject> overBytes = co_await dao->objectsOverBytes(budget.maxBytes);
  QList<CacheEntry> joined;
  QSet<qint64> seen;
  overCount.append(overBytes);
  for (const auto& row : overCount) {
    if (seen.contains(row.id)) continue;
    seen.insert(row.id);
    joined.append(entryFromRow(row));
  }
  co_return joined;
}

QCoro::Task<QList<CacheEntry>> MediaCacheIndexRepository::getOldObjects(std::chrono::seconds) {
  const MediaCacheBudget budget = budget_();
  if (!budget.ttl) co_return QList<CacheEntry>();
  auto dao = dao_;
  const qint64 cutoff =
      clock_->nowMs() - std::chrono::duration_cast<std::chrono::milliseconds>(*budget.ttl).count();
  co_return entriesOf(co_await dao->objectsOlderThan(cutoff));
}

QCoro::Task<int> MediaCacheIndexRepository::remove(qint64 id) {
  auto dao = dao_;
  co_return static_cast<int>(co_await dao->deleteById(id));
}

QCoro::Task<int> MediaCacheIndexRepository::removeAll(QList<qint64> ids) {
  auto dao = dao_;
  co_return static_cast<int>(co_await dao->deleteByIds(ids));
}

}  // namespace halvoren
