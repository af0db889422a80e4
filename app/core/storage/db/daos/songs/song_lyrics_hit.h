// SongLyricsHit: one song found by SongsDao::searchLyrics — the lyrics text with its first line, the song's
// original title and its slug. A plain value type.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct SongLyricsHit {
  QString firstLine;
  QString lyrics;
  std::optional<QString> originalTitle;
  QString slug;

  bool operator==(const SongLyricsHit&) const = default;
};

}  // namespace halvoren
