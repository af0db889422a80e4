// SongsSearchMemory: what a search controller keeps across its rebuilds — the current query and the show-all
// flag. Each controller watches its own memory provider, which is never invalidated, so a rebuild caused by a
// filter or list change runs the same query again; the memory goes when the search is no longer watched.
//
//   memory_ = ref.watch(songsSearchMemoryProvider);
//   if (!memory_->query.isEmpty()) schedule(0ms);
//
// A plain holder; UI thread only.
#pragma once

#include <QtCore/QString>

namespace halvoren {

struct SongsSearchMemory {
  QString query;
  bool showAll = false;
};

}  // namespace halvoren
