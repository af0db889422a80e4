#include "app/core/storage/media_cache/cache_index_entries.h"

#include <algorithm>

namespace halvoren {

void CacheIndexEntries::put(CacheEntry entry) {
  const qint64 id = *entry.id;
  remove(id);
  if (const auto sameKey = idByKey_.constFind(entry.key); sameKey != idByKey_.cend()) remove(*sameKey);
  const Age age{entry.touched ? entry.touched->millisecondsSinceEpoch() : -1, nextPut_++};
  idByKey_.insert(entry.key, id);
  byAge_.emplace(age, id);
  totalBytes_ += entry.length.value_or(0);
  maxId_ = std::max(maxId_, id);
  byId_.insert(id, Held{std::move(entry), age});
}

bool CacheIndexEntries::remove(qint64 id) {
  const auto held = byId_.find(id);
  if (held == byId_.end()) return false;
  byAge_.erase(held->age);
  idByKey_.remove(held->entry.key);
  totalBytes_ -= held->entry.length.value_or(0);
  byId_.erase(held);
  return true;
}

const CacheEntry* CacheIndexEntries::find(const QString& key) const {
  const auto id = idByKey_.constFind(key);
  return id == idByKey_.cend() ? nullptr : findId(*id);
}

const CacheEntry* CacheIndexEntries::findId(qint64 id) const {
  const auto held = byId_.constFind(id);
  return held == byId_.cend() ? nullptr : &held->entry;
}

void CacheIndexEntries::forEachOldestFirst(const std::function<bool(const CacheEntry&)>& visit) const {
  for (const auto& [age, id] : byAge_) {
    if (!visit(byId_.constFind(id)->entry)) return;
  }
}

QList<CacheEntry> CacheIndexEntries::oldestFirst() const {
  QList<CacheEntry> all;
  all.reserve(size());
  forEachOldestFirst([&](const CacheEntry& e) {
    all.append(e);
    return true;
  });
  return all;
}

}  // namespace halvoren
