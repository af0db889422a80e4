// SongBodySummary: what the songs feature's chord-sheet parser (summarizeSongBody) derives from one sheet,
// and the shape of that parser as SongsDao takes it.
//
//   SongBodySummarizer summarize = summarizeSongBody;          // from the songs feature
//   SongBodySummary s = summarize(arrangement.body);
//   if (s.hasChords) …
//
// The summarizer must be a pure function of the text: SongsDao calls it on the database worker, inside the
// transaction that writes the sync page. A plain value type.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>

namespace halvoren {

struct SongBodySummary {
  bool hasChords = false;
  std::optional<QString> key;     // the key the sheet declares
  QString lyricsSearchText;       // every line's text, normalised ("ё" folded, blanks collapsed)
  QString firstLine;              // the first non-empty normalised line; empty when there is none
  std::optional<QString> author;  // the author the sheet names

  bool operator==(const SongBodySummary&) const = default;
};

using SongBodySummarizer = std::function<SongBodySummary(const QString& sheet)>;

}  // namespace halvoren
