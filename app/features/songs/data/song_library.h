// The songs built into the client as song records, and their lyrics index for the device search: the songs
// list shows them when the online catalogue fails.
//
//   QList<Song> builtIn = co_await container.future(songLibraryProvider);
//   auto index = co_await container.future(songsBundledLyricsIndexProvider);   // by song id
//
// Read from the client's resources once, on first use; keep-alive. UI thread only.
#pragma once

#include "app/features/songs/domain/sheet/built_in_songs.h"
#include "app/features/songs/domain/sheet/song_lyrics_index.h"
#include "app/features/songs/domain/song.h"

#include "foundation/di/future_provider.h"

#include <QtCore/QHash>
#include <QtCore/QList>

namespace halvoren {

// No slug, no themes, not active, no audio; the id is the built-in song's position number.
Song songFromBuiltIn(const BuiltInSong& song);

extern const foundation::FutureProvider<QList<Song>> songLibraryProvider;
extern const foundation::FutureProvider<QHash<qint64, SongLyricsSearchIndex>> songsBundledLyricsIndexProvider;

}  // namespace halvoren
