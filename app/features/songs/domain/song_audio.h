// SongAudio: one recording attached to a song on the server, as the song record carries it and the local
// audio table keeps it.
//
//   QList<SongAudio> tracks = sortedSongAudio(fromServer);   // by position, then id
//   if (tracks.first().isPlayable()) play(tracks.first());
//
// A plain value type; any thread.
#pragma once

#include "foundation/async/duration.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct SongAudio {
  qint64 id = 0;
  QString title;
  std::optional<QString> mediaKey;  // absent or empty when the server has no file for it
  qint64 position = 0;
  QString contentType;
  std::optional<foundation::Duration> duration;

  bool isPlayable() const { return mediaKey.has_value() && !mediaKey->isEmpty(); }
  bool operator==(const SongAudio&) const = default;
};

// Combines the six fields in their order.
size_t qHash(const SongAudio& audio, size_t seed = 0);

// By position ascending, ties by id ascending.
QList<SongAudio> sortedSongAudio(QList<SongAudio> audio);

}  // namespace halvoren
