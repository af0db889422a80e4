// The key sheet of a song in a set: the user moves the song's key for this set up or down by semitones,
// resets it to the arrangement's key, or removes the song from the set. The sheet has no confirm button:
// the key that shows when it closes, in any way, is the chosen one.
//
//   std::optional<SongSetItemSheetResult> r = co_await showSongSetItemKeySheet(this, item, set.title);
//   if (r && r->action == SongSetItemSheetAction::remove) …remove the entry…
//   else if (r) …save *r->key…
//
// SongSetKeyChoice is the sheet's state, shared by the body and the launcher: the offset in semitones from
// the base key (the arrangement's key, else the set's key), and whether the user removed the entry or
// moved the key. songSetKeySheetResult turns it into the sheet's result: none when nothing is to change,
// also after moving the key and back, or onto a key that sounds the same as the current one.
//
// Keys: "song-set-key-down", "song-set-key-value", "song-set-key-up", "song-set-key-reset",
// "song-set-key-sheet-remove", "song-set-key-origin", "song-set-key-no-key". UI thread only; the awaiting
// caller checks its own lifetime after the co_await.
#pragma once

#include "app/features/songs/domain/song_set.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <optional>

class QWidget;

namespace halvoren {

enum class SongSetItemSheetAction { key, remove };

struct SongSetItemSheetResult {
  SongSetItemSheetAction action = SongSetItemSheetAction::key;
  std::optional<QString> key;  // the new key, for `key`
  bool operator==(const SongSetItemSheetResult&) const = default;
};

struct SongSetKeyChoice {
  static constexpr int kMaxOffset = 11;

  SongSetItem item;
  int offset = 0;
  bool removed = false;
  bool changed = false;

  // The offset from the base key to the current key; 0 when either is missing or not a musical key.
  static SongSetKeyChoice forItem(const SongSetItem& item);

  std::optional<QString> baseKey() const;     // the arrangement's key, else the set's key
  std::optional<QString> currentKey() const;  // the set's key, else the arrangement's key
  // The base key moved by the offset, spelt from its root (C, C#, D, Eb, E, F, F#, G, Ab, A, Bb, B); none
  // without a base key.
  std::optional<QString> key() const;

  // Moves the offset by `delta` within -11..+11; false (and nothing changed) when it did not move.
  bool shift(int delta);
  // Back to the base key; false when the offset was 0 already.
  bool reset();
};

std::optional<SongSetItemSheetResult> songSetKeySheetResult(const SongSetKeyChoice& choice);

// Titled with the song's title ("Key" without one).
QCoro::Task<std::optional<SongSetItemSheetResult>> showSongSetItemKeySheet(QWidget* context, SongSetItem item,
                                                                           QString setTitle);

}  // namespace halvoren
