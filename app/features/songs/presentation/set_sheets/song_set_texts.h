// The small texts that several song set views share: the label of a break or unknown entry, a signed
// semitone offset and the origin line under a song whose key was changed for the set.
//
//   songSetDividerLabel(item, this);              // "Sermon", else "Break" / "Entry unavailable"
//   signedSemitones(2);                           // "+2"; signedSemitones(-3) is "-3"
//   songSetOriginLine(u"G"_s, 2, this);           // "Original G · +2"
//
// UI thread only (the texts follow the language of the widget given).
#pragma once

#include "app/features/songs/domain/song_set.h"

#include <QtCore/QString>

class QWidget;

namespace halvoren {

// The entry's caption when it has one, else "Break" for a break and "Entry unavailable" for any other type.
QString songSetDividerLabel(const SongSetItem& item, const QWidget* context);

// The offset with "+" in front when positive and a hyphen-minus when negative; "0" for none.
QString signedSemitones(int offset);

// "Original " and the key, then " · " and the signed offset when it is not 0.
QString songSetOriginLine(const QString& arrangementKey, int offset, const QWidget* context);

}  // namespace halvoren
