#include "app/features/songs/list/songs_library.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<QList<Song>> loadLibrary() {
  QList<Song> songs;
  for (const BuiltInSong& song : loadBuiltInSongs()) songs.append(songFromBuiltIn(song));
  co_return songs;
}

}  // namespace

Song songFromBuiltIn(const BuiltInSong& song) {
  return Song{.id = song.id,
              .slug = std::nullopt,
              .title = song.title,
              .author = song.author,
              .originalTitle = QString(),
              .key = song.key,
              .language = song.language,
              .body = song.body,
              .themes = {},
              .active = false,
              .hasChords = song.hasChords,
              .audio = {}};
}

const foundation::FutureProvider<QList<Song>> songLibraryProvider =
    foundation::FutureProvider<QList<Song>>::keepAlive(u"songLibraryProvider"_s,
                                                       [](foundation::Ref) { return loadLibrary(); });

}  // namespace halvoren
