// The ChordPro reader: every song body (server, local tables, built-in files) becomes a SongSheet here.
//
//   SongSheet sheet = parseChordPro(u"{title: Amazing Grace}\n{soc}\n[G]Sing a [C]song\n{eoc}"_s);
//   bool chords = hasChordsIn(body);
//
// It never fails: text that is no directive or chord stays lyric and unknown directives are dropped. Pure;
// any thread.
#pragma once

#include "app/features/songs/sheet/song_sheet.h"

#include <QtCore/QString>

namespace halvoren {

SongSheet parseChordPro(const QString& body);

// True when any segment of any line carries a chord.
bool sheetHasChords(const SongSheet& sheet);
bool hasChordsIn(const QString& body);

// A body that parseChordPro reads back as `sheet` (header directives first, then each section between its
// start and end directives). Labelled implicit sections cannot be written and come back as comments.
QString songSheetToChordPro(const SongSheet& sheet);

}  // namespace halvoren
