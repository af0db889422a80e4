// The ChordPro reader: every song body (server, local tables, built-in files) becomes a SongSheet here.
//
//   SongSheet sheet = parseChordPro(u"{title: Amazing Grace}\n{soc}\n[G]Sing a [C]song\n{eoc}"_s);
//   bool chords = hasChordsIn(body);
//
// It never fails: text that is no directive or chord stays lyric and unknown directives are dropped. It reads
// a body in one pass, and no further than kSongBodyMaxLength (the editor's limit), so that a body from the
// server costs no more than one the editor could make. Pure; any thread.
#pragma once

#include "app/features/songs/domain/sheet/song_sheet.h"

#include <QtCore/QString>

namespace halvoren {

// The longest body the lyrics editor keeps, in UTF-16 units; parseChordPro reads no further.
inline constexpr qsizetype kSongBodyMaxLength = 20000;

// What a read cost: the characters the reader looked at, a search over a line counting every character it
// passed. One pass costs about twice the characters read; a search per bracket would cost their square.
struct ChordProReadCost {
  qsizetype visited = 0;
};

SongSheet parseChordPro(const QString& body, ChordProReadCost* cost = nullptr);

// True when any segment of any line carries a chord.
bool sheetHasChords(const SongSheet& sheet);
bool hasChordsIn(const QString& body);

// A body that parseChordPro reads back as `sheet` (header directives first, then each section between its
// start and end directives). Labelled implicit sections cannot be written and come back as comments.
QString songSheetToChordPro(const SongSheet& sheet);

}  // namespace halvoren
