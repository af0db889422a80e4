#include "app/features/songs/domain/song_audio.h"

#include <algorithm>

namespace halvoren {

QList<SongAudio> sortedSongAudio(QList<SongAudio> audio) {
  std::stable_sort(audio.begin(), audio.end(), [](const SongAudio& a, const SongAudio& b) {
    if (a.position != b.position) return a.position < b.position;
    return a.id < b.id;
  });
  return audio;
}

}  // namespace halvoren
