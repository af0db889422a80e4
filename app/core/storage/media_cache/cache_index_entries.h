// CacheIndexEntries: the entries of a file cache's index in memory, found by key and by id and kept in the
// order they were last touched, so that a lookup, a write or a removal costs about the same with 50,000
// entries as with 100, and the cleanup queries walk only the entries they give back.
//
//   CacheIndexEntries entries;
//   entries.put(entry);                  // replaces the entry of the same id, and any other of the same key
//   entries.forEachOldestFirst([&](const CacheEntry& e) { return drop(e); });   // false stops the walk
//
// Entries touched at the same millisecond (or never) keep the order in which they were put. A plain value:
// the index builds one on its worker while it loads and then uses it on the UI thread only.
#pragma once

#include "app/core/storage/media_cache/cache_entry.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <map>
#include <utility>

namespace halvoren {

class CacheIndexEntries {
 public:
  // `entry` must carry an id.
  void put(CacheEntry entry);
  // False when no entry has that id.
  bool remove(qint64 id);

  const CacheEntry* find(const QString& key) const;
  const CacheEntry* findId(qint64 id) const;
  qsizetype size() const { return byId_.size(); }
  // The sum of the entries' lengths.
  qint64 totalBytes() const { return totalBytes_; }
  // The largest id ever put (0 before the first).
  qint64 maxId() const { return maxId_; }

  // Least recently touched first, entries never touched before all others, until `visit` returns false.
  void forEachOldestFirst(const std::function<bool(const CacheEntry&)>& visit) const;
  QList<CacheEntry> oldestFirst() const;

 private:
  using Age = std::pair<qint64, quint64>;  // touched (ms, -1 when never), then the order of the puts
  struct Held {
    CacheEntry entry;
    Age age;
  };

  QHash<qint64, Held> byId_;
  QHash<QString, qint64> idByKey_;
  std::map<Age, qint64> byAge_;
  quint64 nextPut_ = 0;
  qint64 totalBytes_ = 0;
  qint64 maxId_ = 0;
};

}  // namespace halvoren
