// SongSetsStore: the song sets of the local test backend — each set of one workspace with its author, its
// visibility and its ordered entries (songs of that workspace's catalogue in a chosen key, breaks with a
// caption), and the JSON forms the song set routes answer with. An entry whose song the catalogue no longer
// holds answers as an unavailable song.
//
//   SongSetsStore sets(core, songs);
//   loadSongSetsDemoSeed(sets);                    // "Easter" (12 May) and the shared "Sunday service"
//   BackendSongSet* set = sets.find(1);
//   Json detail = sets.detailJson(*set, userId);   // SongSetDetailResponse
//
// Test equipment; UI thread only; the states outlive it.
#pragma once

#include "foundation/json/json.h"
#include "foundation/time/date_time.h"
#include "tests/support/backend/backend_state.h"
#include "tests/support/backend/songs_store.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren::testing {

struct BackendSongSetItem {
  qint64 id = 0;
  QString type = QStringLiteral("SONG");
  std::optional<QString> title;
  std::optional<QString> songSlug;
  std::optional<QString> songKey;
  std::optional<qint64> arrangementId;
  std::optional<QString> note;
};

struct BackendSongSet {
  qint64 id = 0;
  qint64 workspaceId = 0;
  QString title;
  std::optional<QString> description;
  std::optional<foundation::DateTime> serviceDate;
  QString visibility = QStringLiteral("PERSONAL");
  qint64 createdBy = 0;
  foundation::DateTime createdAt;
  foundation::DateTime updatedAt;
  QList<BackendSongSetItem> items;  // in order; positions count from 1
};

class SongSetsStore {
 public:
  SongSetsStore(BackendState& state, SongsStore& songs) : state_(state), songs_(songs) {}

  BackendState& state() { return state_; }
  QList<BackendSongSet>& sets() { return sets_; }
  BackendSongSet* find(qint64 id);
  qint64 nextSetId() { return ++lastSetId_; }
  qint64 nextItemId() { return ++lastItemId_; }
  void touch(BackendSongSet& set) { set.updatedAt = now(); }
  foundation::DateTime now() const;

  // The user sees the set: the author, or anyone of its workspace when it is shared.
  static bool visibleTo(const BackendSongSet& set, qint64 userId, qint64 workspaceId);
  static bool editableBy(const BackendSongSet& set, qint64 userId) { return set.createdBy == userId; }

  foundation::Json summaryJson(const BackendSongSet& set, qint64 userId);
  foundation::Json detailJson(const BackendSongSet& set, qint64 userId);
  foundation::Json itemJson(const BackendSongSet& set, const BackendSongSetItem& item, int position);
  foundation::Json inspect();

  // A test switch: the next reorders are refused with 409 SONG_SET.ORDER_CONFLICT.
  bool refuseReorder = false;

 private:
  int songCount(const BackendSongSet& set);

  BackendState& state_;
  SongsStore& songs_;
  QList<BackendSongSet> sets_;
  qint64 lastSetId_ = 0;
  qint64 lastItemId_ = 0;
};

// The demo sets of Grace Church: the demo user's "Easter" (12 May; three songs, a break, an unavailable
// song), Maria's shared "Sunday service" and her personal "Rehearsal" (which the demo user never sees).
bool loadSongSetsDemoSeed(SongSetsStore& store);

}  // namespace halvoren::testing
