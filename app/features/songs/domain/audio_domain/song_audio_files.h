// Where a recording's file lives: its address on the REST host (SongMediaProxy), the key of its copy in the
// shared media file cache (one per recording, whatever its address) and the file extension the player needs
// for its content type; and the "m:ss" text of a recording's length.
//
//   SongMediaProxy(env.apiBaseUrl()).original(u"ab12"_s);   // ".../api/v1/media/song/ab12/original"
//   songAudioCacheKey(7);                                    // "song-audio:7"
//   audioFileExtension(u"Audio/MPEG; charset=x"_s);          // ".mp3"
//   formatSongAudioDuration(185s);                           // "3:05"
//
// Plain values and functions; any thread.
#pragma once

#include "foundation/async/duration.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

class SongMediaProxy {
 public:
  // `baseUrl`: the server root without "/api/v1" and without a trailing slash.
  explicit SongMediaProxy(QString baseUrl) : baseUrl_(std::move(baseUrl)) {}

  QString original(const QString& mediaKey) const;
  const QString& baseUrl() const { return baseUrl_; }
  bool operator==(const SongMediaProxy&) const = default;

 private:
  QString baseUrl_;
};

QString songAudioCacheKey(qint64 audioId);
// None for a content type the player has no extension for.
std::optional<QString> audioFileExtension(const QString& contentType);
// Whole minutes (not padded, not capped), a colon and two-digit seconds; a negative length reads 0:00.
QString formatSongAudioDuration(foundation::Duration duration);

}  // namespace halvoren
