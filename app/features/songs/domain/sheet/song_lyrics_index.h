// The plain search text of a song's lyrics, its first line, and the folding that queries and texts share.
//
//   SongLyricsSearchIndex index = songLyricsSearchIndexOf(parseChordPro(body));
//   bool hit = songSearchFold(index.text).contains(songLyricsSearchQuery(userQuery));
//
// The fold maps each character to one of the same length (simple case mapping, "ё" to "е"), so a position
// found in a folded text is the same position in the original: the snippet marks rely on it. Pure; any thread.
#pragma once

#include "app/features/songs/domain/sheet/song_sheet.h"

#include <QtCore/QString>

namespace halvoren {

struct SongLyricsSearchIndex {
  QString firstLine;  // the first lyric line that is not blank, normalised; empty when there is none
  QString text;       // every line's lyric, normalised, on one line

  bool operator==(const SongLyricsSearchIndex&) const = default;
};

// "ё"/"Ё" written as "е"/"Е", every run of white space or control characters one blank, trimmed.
QString normalizeSongLyrics(const QString& text);

SongLyricsSearchIndex songLyricsSearchIndexOf(const SongSheet& sheet);

// Lower case by the simple (length-keeping) mapping, then "ё" as "е".
QString songSearchFold(const QString& text);

// A user's query in the form the lyrics are searched with.
QString songLyricsSearchQuery(const QString& query);

}  // namespace halvoren
