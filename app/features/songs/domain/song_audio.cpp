#include "app/features/songs/domain/song_audio.h"

#include <QtCore/QHashFunctions>

#include <algorithm>

namespace halvoren {

size_t qHash(const SongAudio& audio, size_t seed) {
  const qint64 durationMs = audio.duration ? audio.duration->count() : -1;
  return qHashMulti(seed, audio.id, audio.title, audio.mediaKey.has_value(),
                    audio.mediaKey.value_or(QString()), audio.position, audio.contentType,
                    audio.duration.has_value(), durationMs);
}

QList<SongAudio> sortedSongAudio(QList<SongAudio> audio) {
  std::stable_sort(audio.begin(), audio.end(), [](const SongAudio& a, const SongAudio& b) {
    if (a.position != b.position) return a.position < b.position;
    return a.id < b.id;
  });
  return audio;
}

}  // namespace halvoren
