// SongSetsRoutes: the song set operations of the local test backend for the caller's active workspace — the
// list (the caller's own and the shared sets, by service date, newest first, in pages by cursor), one set with
// its entries, creating, changing and deleting a set, adding songs and breaks, changing an entry's key or
// caption, removing an entry and reordering them.
//
//   SongSetsRoutes setRoutes(sets);
//   if (auto reply = setRoutes.route(call)) return *reply;
//
// Refusals as the client reads them: 404 SONG_SET.NOT_FOUND (no such set, or one the caller does not see),
// 404 SONG_SET.ITEM_NOT_FOUND, 403 SONG_SET.FORBIDDEN (changing a set of someone else), 409
// SONG_SET.ORDER_CONFLICT while the store's refuseReorder switch is on or when the ids are not the set's.
// Test equipment; UI thread only; the store outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/song_sets_store.h"

#include <optional>

namespace halvoren::testing {

class SongSetsRoutes {
 public:
  explicit SongSetsRoutes(SongSetsStore& store) : store_(store), state_(store.state()) {}

  std::optional<BackendReply> route(const BackendCall& call);

 private:
  BackendReply list(const BackendCall& call);
  BackendReply create(const BackendCall& call);
  BackendReply update(const BackendCall& call, BackendSongSet& set);
  BackendReply addItems(const BackendCall& call, BackendSongSet& set);
  BackendReply updateItem(const BackendCall& call, BackendSongSet& set, qint64 itemId);
  BackendReply removeItem(const BackendCall& call, BackendSongSet& set, qint64 itemId);
  BackendReply reorder(const BackendCall& call, BackendSongSet& set);

  SongSetsStore& store_;
  BackendState& state_;
};

}  // namespace halvoren::testing
