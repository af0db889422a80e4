// The songs built into the client: the ChordPro files under "assets/songs/" in the application's resources
// (language by folder: "assets/songs/en/…" is English, a file directly under "assets/songs/" Russian), or the
// six seed hymns when none are shipped; and the lyrics index of those songs.
//
//   QList<BuiltInSong> songs = loadBuiltInSongs();        // sorted by lower-cased title
//   QHash<qint64, SongLyricsSearchIndex> index = builtInSongLyricsIndex(songs);
//
// The songs feature's library provider maps each entry to its Song record. Reading a file that cannot be
// loaded throws BuiltInSongLoadError. Pure apart from reading the resources; any thread.
#pragma once

#include "app/features/songs/domain/sheet/song_lyrics_index.h"

#include "foundation/async/error.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace halvoren {

// One built-in song with the fields its Song record takes: no slug, no themes, not active, no audio.
struct BuiltInSong {
  qint64 id = 0;     // 1-based position among the sorted asset paths (or the seed id)
  QString title;     // the sheet's title, else the title from the path
  QString author;    // the sheet's subtitle, else empty
  QString key;       // the sheet's key, else empty
  QString language;  // "en", "ru", …
  QString body;      // the file's text
  bool hasChords = false;

  bool operator==(const BuiltInSong&) const = default;
};

class BuiltInSongLoadError : public Error {
 public:
  using Error::Error;
};

// The resource paths without the leading ":/" ("assets/songs/en/amazing_grace.chordpro").
QStringList builtInSongAssetPaths();

// The text of a resource path as builtInSongAssetPaths lists it; throws BuiltInSongLoadError when unreadable.
QString loadBuiltInSongText(const QString& assetPath);

// The library from an asset manifest: the paths under "assets/songs/" ending in ".chordpro", sorted, read by
// `load`; the seed songs when there are none. Sorted by lower-cased title.
QList<BuiltInSong> builtInSongsFrom(const QStringList& assetPaths,
                                    const std::function<QString(const QString&)>& load);
// builtInSongsFrom over the application's resources.
QList<BuiltInSong> loadBuiltInSongs();

// The six Russian seed hymns, in their fixed order.
QList<BuiltInSong> seedSongs();

QString languageFromAssetPath(const QString& path);
QString titleFromAssetPath(const QString& path);

// Built-in song id to its first line and search text.
QHash<qint64, SongLyricsSearchIndex> builtInSongLyricsIndex(const QList<BuiltInSong>& songs);

}  // namespace halvoren
