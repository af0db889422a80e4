#include "app/features/songs/presentation/list/songs_list_plan.h"

#include <QtCore/QSet>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// Title hits in order, then the lyrics header with the lyrics hits; a song already seen is skipped.
int appendHits(const QList<SongSearchHit>& hits, QSet<QString>& seen, QList<SongsListRow>& rows) {
  QList<SongsListRow> lyrics;
  int titles = 0;
  for (const SongSearchHit& hit : hits) {
    const QString key = songDedupKey(hit.song);
    if (seen.contains(key)) continue;
    seen.insert(key);
    if (hit.matchedIn == u"LYRICS"_s) {
      lyrics.append(SongsListSongRow{.song = hit.song, .snippet = hit.snippet});
    } else {
      rows.append(SongsListSongRow{.song = hit.song, .snippet = std::nullopt});
      ++titles;
    }
  }
  if (!lyrics.isEmpty()) {
    rows.append(SongsListLyricsHeaderRow{});
    rows.append(lyrics);
  }
  return titles + int(lyrics.size());
}

}  // namespace

QString songDedupKey(const Song& song) {
  if (song.slug) return *song.slug;
  return u"#"_s + QString::number(song.id);
}

SongsListRow SongsListPlan::rowAt(int index) const {
  if (index < songs.size()) return SongsListSongRow{.song = songs[index], .snippet = std::nullopt};
  return rows[index - songs.size()];
}

bool SongsListPlan::isSongAt(int index) const {
  if (index < 0 || index >= length()) return false;
  return index < songs.size() || std::holds_alternative<SongsListSongRow>(rows[index - songs.size()]);
}

SongsListPlan buildSongsListPlan(const QList<Song>& visibleSongs, const SongsSearchState& search) {
  SongsListPlan plan;
  if (search.query.isEmpty()) {
    plan.songs = visibleSongs;
    plan.songCount = int(visibleSongs.size());
    return plan;
  }
  if (search.showingAll) {
    QSet<QString> seen;
    plan.songCount = appendHits(search.hits, seen, plan.rows);
    return plan;
  }
  QSet<QString> seen;
  for (const Song& song : visibleSongs) seen.insert(songDedupKey(song));
  const int appended = appendHits(search.hits, seen, plan.rows);
  if (search.beyondTotal > 0 && !search.beyondHits.isEmpty()) {
    plan.rows.append(SongsListBeyondHeaderRow{.count = int(search.beyondTotal)});
    for (const SongSearchHit& hit : search.beyondHits)
      plan.rows.append(SongsListSongRow{.song = hit.song, .snippet = hit.snippet});
  }
  if (search.failed) plan.rows.append(SongsListSearchFailedRow{});
  plan.songs = visibleSongs;
  plan.songCount = appended + int(visibleSongs.size());
  return plan;
}

SongsListPlan songsListPlanFor(const SongsListData& data, const QList<Song>& visibleSongs,
                               const SongsSearchState& localSearch, const SongsSearchState& serverSearch) {
  return buildSongsListPlan(visibleSongs,
                            data.source == SongsSourceKind::online ? serverSearch : localSearch);
}

}  // namespace halvoren
