#include "app/core/storage/media_cache/cache_index.h"

#include <algorithm>

namespace halvoren {

QCoro::Task<CacheEntriesOverBytes> CacheIndex::getObjectsOverBytes(qint64 maxBytes) {
  QList<CacheEntry> all = co_await getAllObjects();
  const auto touchedMs = [](const CacheEntry& e) {
    return e.touched ? e.touched->millisecondsSinceEpoch() : -1;
  };
  std::stable_sort(all.begin(), all.end(),
                   [&](const CacheEntry& a, const CacheEntry& b) { return touchedMs(a) < touchedMs(b); });
  CacheEntriesOverBytes over;
  for (const CacheEntry& e : all) over.keptBytes += e.length.value_or(0);
  for (const CacheEntry& e : all) {
    if (over.keptBytes <= maxBytes) break;
    over.entries.append(e);
    over.keptBytes -= e.length.value_or(0);
  }
  co_return over;
}

}  // namespace halvoren
