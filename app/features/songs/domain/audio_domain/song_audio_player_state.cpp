#include "app/features/songs/domain/audio_domain/song_audio_player_state.h"

#include <algorithm>

namespace halvoren {

SongAudioPlayerState SongAudioPlayerState::copyWith(SongAudioStatus nextStatus,
                                                    foundation::Duration nextPosition,
                                                    foundation::Duration nextDuration) const {
  SongAudioPlayerState next = *this;
  next.status = nextStatus;
  next.position = nextPosition;
  next.duration = nextDuration;
  next.speed = 1.0;
  return next;
}

double SongAudioPlayerState::progressFor(qint64 id) const {
  if (audioId != id) return 0.0;
  const qint64 total = duration.count();
  if (total <= 0) return 0.0;
  return std::clamp(static_cast<double>(position.count()) / static_cast<double>(total), 0.0, 1.0);
}

SongAudioRowState songAudioRowStateOf(const SongAudioPlayerState& state) {
  return {state.audioId, state.status};
}

bool shouldReportSongAudioFailure(const SongAudioPlayerState& previous, const SongAudioPlayerState& next,
                                  const QList<qint64>& ids) {
  if (next.status != SongAudioStatus::error || !next.audioId) return false;
  if (previous.status == SongAudioStatus::error && previous.audioId == next.audioId) return false;
  return ids.contains(*next.audioId);
}

}  // namespace halvoren
