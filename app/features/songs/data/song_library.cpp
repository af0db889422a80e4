#include "app/features/songs/data/song_library.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// One read of the resources for both providers.
const QList<BuiltInSong>& builtInSongs() {
  static const QList<BuiltInSong> songs = loadBuiltInSongs();
  return songs;
}

QCoro::Task<QList<Song>> readLibrary(foundation::Ref) {
  QList<Song> songs;
  for (const BuiltInSong& song : builtInSongs()) songs.append(songFromBuiltIn(song));
  co_return songs;
}

QCoro::Task<QHash<qint64, SongLyricsSearchIndex>> readLyricsIndex(foundation::Ref) {
  co_return builtInSongLyricsIndex(builtInSongs());
}

}  // namespace

Song songFromBuiltIn(const BuiltInSong& song) {
  Song out;
  out.id = song.id;
  out.title = song.title;
  out.author = song.author;
  out.key = song.key;
  out.language = song.language;
  out.body = song.body;
  out.hasChords = song.hasChords;
  return out;
}

const foundation::FutureProvider<QList<Song>> songLibraryProvider =
    foundation::FutureProvider<QList<Song>>::keepAlive(u"songLibraryProvider"_s, &readLibrary);

const foundation::FutureProvider<QHash<qint64, SongLyricsSearchIndex>> songsBundledLyricsIndexProvider =
    foundation::FutureProvider<QHash<qint64, SongLyricsSearchIndex>>::keepAlive(
        u"songsBundledLyricsIndexProvider"_s, &readLyricsIndex);

}  // namespace halvoren
