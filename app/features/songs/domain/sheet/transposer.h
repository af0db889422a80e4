// Moving a sheet or a key name by semitones, and comparing key names.
//
//   SongSheet up2 = transpose(sheet, 2);                  // key "Am" -> "Bm", chords spelt with sharps
//   SongSheet inEb = transposeToKey(sheet, u"Eb"_s);       // flats; the key text becomes "Eb"
//   SongSheet keyed = withFallbackKey(parsed, song.key);   // a body without {key} moves from the song's key
//   keyDistanceSemitones(u"C"_s, u"G"_s);                  // -5
//   shiftKey(u"Am"_s, 1);                                  // "Bbm"
//
// Pure; any thread.
#pragma once

#include "app/features/songs/domain/sheet/song_sheet.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

// The sheet moved by `semitones` (any integer), spelt by its target key; a sheet without a readable key is
// spelt as in C. Respells even at 0 (a song in A# comes back in Bb).
SongSheet transpose(const SongSheet& sheet, int semitones);

// The sheet written in `targetKey`; the same sheet when either key has no readable root.
SongSheet transposeToKey(const SongSheet& sheet, const QString& targetKey);

// The sheet with `key` as its key when it has no readable key of its own, so that a body without {key} is
// moved from (and spelt by) the key its song or set entry gives; the same sheet otherwise, and also when
// `key` has no readable root.
SongSheet withFallbackKey(const SongSheet& sheet, const std::optional<QString>& key);

// The move from one key to another, -5..+6; nothing when either key has no readable root.
std::optional<int> keyDistanceSemitones(const std::optional<QString>& fromKey,
                                        const std::optional<QString>& toKey);

// The key text moved by `semitones`, its mode kept ("Am" +1 -> "Bbm"); nothing without a readable root.
std::optional<QString> shiftKey(const std::optional<QString>& key, int semitones);

}  // namespace halvoren
