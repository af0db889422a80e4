// songLibraryProvider: the songs built into the client as Song records — the ChordPro files shipped under
// "assets/songs/" (or the seed hymns when none are), sorted by title; the songs list falls back to them when
// the server's catalogue cannot be read.
//
//   scope_.watch(songLibraryProvider, [this](const AsyncValue<QList<Song>>& songs) { … });
//
// Read once per run and kept. A song file that cannot be read fails the whole library. UI thread only.
#pragma once

#include "app/features/songs/domain/song.h"
#include "app/features/songs/sheet/built_in_songs.h"

#include "foundation/di/future_provider.h"

#include <QtCore/QList>

namespace halvoren {

// No slug, no themes, not active, no recordings.
Song songFromBuiltIn(const BuiltInSong& song);

extern const foundation::FutureProvider<QList<Song>> songLibraryProvider;

}  // namespace halvoren
