#include "app/features/songs/domain/sheet/song_body_summarizer.h"

#include "app/features/songs/domain/sheet/chordpro_parser.h"
#include "app/features/songs/domain/sheet/song_lyrics_index.h"

namespace halvoren {

SongBodySummary summarizeSongBody(const QString& body) {
  const SongSheet sheet = parseChordPro(body);
  const SongLyricsSearchIndex index = songLyricsSearchIndexOf(sheet);
  return SongBodySummary{.hasChords = sheetHasChords(sheet),
                         .key = sheet.key,
                         .lyricsSearchText = index.text,
                         .firstLine = index.firstLine,
                         .author = sheet.subtitle};
}

}  // namespace halvoren
