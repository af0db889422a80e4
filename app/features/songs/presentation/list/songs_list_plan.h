// SongsListPlan: the rows of the songs list — the visible songs first, then, while a query is typed, the
// search hits that are not among them (title hits, then "Found in lyrics" with their snippets), the hits
// beyond the filters under their header, and the hint that the lyrics search failed.
//
//   const SongsListPlan plan = songsListPlanFor(data, visible, localSearch, serverSearch);
//   for (int i = 0; i < plan.length(); ++i) draw(plan.rowAt(i), plan.isSongAt(i - 1));
//
// A song's de-duplication key is its slug, or "#" and its id for a song without one (a built-in song).
// Pure values; any thread.
#pragma once

#include "app/features/songs/domain/song.h"
#include "app/features/songs/domain/songs_search_state.h"
#include "app/features/songs/presentation/list/songs_list_view.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>
#include <variant>

namespace halvoren {

struct SongsListSongRow {
  Song song;
  std::optional<QString> snippet;
  bool operator==(const SongsListSongRow&) const = default;
};
struct SongsListBeyondHeaderRow {
  int count = 0;
  bool operator==(const SongsListBeyondHeaderRow&) const = default;
};
struct SongsListLyricsHeaderRow {
  bool operator==(const SongsListLyricsHeaderRow&) const = default;
};
struct SongsListSearchFailedRow {
  bool operator==(const SongsListSearchFailedRow&) const = default;
};
using SongsListRow = std::variant<SongsListSongRow, SongsListBeyondHeaderRow, SongsListLyricsHeaderRow,
                                  SongsListSearchFailedRow>;

struct SongsListPlan {
  QList<Song> songs;         // shown first, without snippets
  QList<SongsListRow> rows;  // after the songs
  int songCount = 0;         // how many songs the plan shows (the list's count)

  int length() const { return int(songs.size() + rows.size()); }
  bool isEmpty() const { return length() == 0; }
  SongsListRow rowAt(int index) const;
  bool isSongAt(int index) const;
  bool operator==(const SongsListPlan&) const = default;
};

QString songDedupKey(const Song& song);

SongsListPlan buildSongsListPlan(const QList<Song>& visibleSongs, const SongsSearchState& search);
// The server search's state for online data, the local search's otherwise.
SongsListPlan songsListPlanFor(const SongsListData& data, const QList<Song>& visibleSongs,
                               const SongsSearchState& localSearch, const SongsSearchState& serverSearch);

}  // namespace halvoren
