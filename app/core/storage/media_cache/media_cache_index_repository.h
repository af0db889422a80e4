// MediaCacheIndexRepository: the index of the media file cache, kept in the table `media_cache_objects`.
//
// Every write stamps `touched` with the clock, whatever the file cache asks. The cleanup queries apply the
// user's budget, read afresh at each call: the entries over the object limit plus those past the byte
// budget, and those untouched for longer than the budget's time to live (the age the caller passes is
// ignored, so the budget also governs the file cache's own cleanup).
//
//   auto index = std::make_shared<MediaCacheIndexRepository>(dao, clock, [ref] { return currentBudget(); });
//   CacheManager media({.index = index, …}, clock);
//
// UI thread only; a failing query reaches the caller.
#pragma once

#include "app/core/storage/media_cache/cache_index.h"
#include "app/core/storage/media_cache/media_cache_budget.h"

#include <functional>
#include <memory>

namespace halvoren {

namespace foundation {
class Clock;
}  // namespace foundation

class MediaCacheDao;
struct MediaCacheObject;
struct MediaCacheObjectsCompanion;

class MediaCacheIndexRepository final : public CacheIndex {
 public:
  using BudgetReader = std::function<MediaCacheBudget()>;
  MediaCacheIndexRepository(std::shared_ptr<MediaCacheDao> dao, std::shared_ptr<foundation::Clock> clock,
                            BudgetReader budget);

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

  static CacheEntry entryFromRow(const MediaCacheObject& row);

 private:
  MediaCacheObjectsCompanion companionOf(const CacheEntry& entry, qint64 touchedMs) const;

  std::shared_ptr<MediaCacheDao> dao_;
  std::shared_ptr<foundation::Clock> clock_;
  BudgetReader budget_;
};

}  // namespace halvoren
