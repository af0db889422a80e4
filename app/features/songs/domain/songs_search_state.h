// What a song search gives and what the search controllers publish: hits within the filters and beyond
// them, and the filter record the server search is run with.
//
//   SongsSearchState s = ref.watch(songsSearchProvider);
//   for (const SongSearchHit& hit : s.hits) addRow(hit.song, hit.snippet);
//   QString q = clampSongsSearchQuery(typed);   // at most 200 code points
//
// Plain value types; any thread.
#pragma once

#include "app/features/songs/domain/song.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct SongSearchHit {
  Song song;
  std::optional<QString> matchedIn;  // "TITLE" or "LYRICS"
  std::optional<QString> snippet;    // matches between U+0002 and U+0003

  bool operator==(const SongSearchHit&) const = default;
};

struct SongsSearchPage {
  QList<SongSearchHit> hits;        // within the filters
  qint64 beyondTotal = 0;           // matches outside the filters the server counted
  QList<SongSearchHit> beyondHits;  // matches outside the filters

  bool operator==(const SongsSearchPage&) const = default;
};

struct SongsSearchState {
  QString query;  // clamped
  bool loading = false;
  bool failed = false;
  bool showingAll = false;
  QList<SongSearchHit> hits;
  qint64 beyondTotal = 0;
  QList<SongSearchHit> beyondHits;

  static SongsSearchState empty() { return {}; }
  bool operator==(const SongsSearchState&) const = default;
};

struct SongsSearchFilters {
  bool activeOnly = false;  // the list scope is the active songs
  std::optional<QString> language;
  bool scopeToggleAvailable = false;
  QSet<QString> themes;
  bool withChords = false;

  bool operator==(const SongsSearchFilters&) const = default;
};

inline constexpr int kSongsSearchQueryMaxCodePoints = 200;

// The first 200 code points; never cut inside a surrogate pair.
QString clampSongsSearchQuery(const QString& text);

}  // namespace halvoren
