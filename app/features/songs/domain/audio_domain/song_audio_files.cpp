#include "app/features/songs/domain/audio_domain/song_audio_files.h"

#include "foundation/http/url_encoding.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

struct SongAudioExtensionRow {
  const char* contentType;
  const char* extension;
};

constexpr SongAudioExtensionRow kSongAudioExtensions[] = {
    {"audio/mpeg", ".mp3"},     {"audio/mp3", ".mp3"},     {"audio/x-mp3", ".mp3"},
    {"audio/mpeg3", ".mp3"},    {"audio/mp4", ".m4a"},     {"audio/x-m4a", ".m4a"},
    {"audio/m4a", ".m4a"},      {"audio/aac", ".aac"},     {"audio/aacp", ".aac"},
    {"audio/wav", ".wav"},      {"audio/x-wav", ".wav"},   {"audio/wave", ".wav"},
    {"audio/vnd.wave", ".wav"}, {"audio/ogg", ".ogg"},     {"audio/vorbis", ".ogg"},
    {"audio/opus", ".opus"},    {"audio/flac", ".flac"},   {"audio/x-flac", ".flac"},
    {"audio/aiff", ".aiff"},    {"audio/x-aiff", ".aiff"}, {"audio/webm", ".webm"},
};

}  // namespace

QString SongMediaProxy::original(const QString& mediaKey) const {
  // The key is the server's ("songs/12/1.mp3"): each of its segments is encoded as one path segment, so that
  // nothing can climb out of the media path.
  QStringList segments;
  for (const QString& segment : mediaKey.split(u'/')) segments.append(foundation::encodePathSegment(segment));
  return baseUrl_ + u"/api/v1/media/song/"_s + segments.join(u'/') + u"/original"_s;
}

QString songAudioCacheKey(qint64 audioId) { return QStringLiteral("song-audio:") + QString::number(audioId); }

std::optional<QString> audioFileExtension(const QString& contentType) {
  QString type = contentType.trimmed().toLower();
  const qsizetype semicolon = type.indexOf(u';');
  if (semicolon >= 0) type.truncate(semicolon);
  type = type.trimmed();
  for (const SongAudioExtensionRow& row : kSongAudioExtensions) {
    if (type == QLatin1String(row.contentType)) return QString::fromLatin1(row.extension);
  }
  return std::nullopt;
}

QString formatSongAudioDuration(foundation::Duration duration) {
  const qint64 seconds =
      std::max<qint64>(0, std::chrono::duration_cast<std::chrono::seconds>(duration).count());
  return QString::number(seconds / 60) + u':' + QStringLiteral("%1").arg(seconds % 60, 2, 10, QChar(u'0'));
}

}  // namespace halvoren
