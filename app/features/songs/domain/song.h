// Song: the one record of a song that every list, search and screen works with, whatever it came from — the
// local song tables, a server list, search or detail, a song set entry or a built-in song file.
//
//   Song s = songSummaryToSong(summary);          // a summary: slug set, body empty
//   if (s.isSummary()) s = co_await resolver->resolve(s);
//
// `id` is the preferred arrangement's id for catalogue songs (0 when none is known), the entry id of a song
// set stub, the position number of a built-in song. `author` is the second line under the title; for a
// server summary it is the original title. `originalTitle` is kept apart for the rows that show it. A plain
// value type; any thread.
#pragma once

#include "app/features/songs/domain/song_audio.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace halvoren {

struct Song {
  qint64 id = 0;
  std::optional<QString> slug;
  QString title;
  QString author;
  QString originalTitle;  // empty when none
  QString key;            // empty when unknown
  QString language;
  QString body;  // ChordPro; empty when not loaded yet
  QStringList themes;
  bool active = false;
  bool hasChords = false;
  QList<SongAudio> audio;

  // A catalogue entry whose body still has to be found before it can be shown.
  bool isSummary() const { return body.isEmpty() && slug.has_value(); }
  bool operator==(const Song&) const = default;
};

// "Song(id: 3, slug: amazing-grace, title: Amazing Grace, key: G, …)" for diagnostics and test failures.
QString toString(const Song& song);

}  // namespace halvoren
