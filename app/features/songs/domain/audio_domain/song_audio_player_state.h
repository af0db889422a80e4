// SongAudioPlayerState: what the one song recordings player is doing, replaced as a whole on every change;
// SongAudioStatus its five statuses. The rows watch only the pair songAudioRowStateOf gives, so that a
// position update repaints the player bar and nothing else.
//
//   const SongAudioPlayerState& s = ref.watch(songAudioControllerProvider);
//   bar->setProgress(s.progressFor(s.audioId.value_or(-1)));
//   if (shouldReportSongAudioFailure(previous, s, myIds)) toast(failed);
//
// Plain values; any thread.
#pragma once

#include "foundation/async/duration.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>
#include <utility>

namespace halvoren {

enum class SongAudioStatus { idle, loading, playing, paused, error };

struct SongAudioPlayerState {
  std::optional<qint64> audioId;
  QString audioTitle;
  QString songTitle;
  SongAudioStatus status = SongAudioStatus::idle;
  foundation::Duration position{0};
  foundation::Duration duration{0};
  double speed = 1.0;

  // Replaces the status, position and duration; the copy always plays at 1.0.
  SongAudioPlayerState copyWith(SongAudioStatus nextStatus, foundation::Duration nextPosition,
                                foundation::Duration nextDuration) const;
  // 0..1 for the recording `id`; 0 for any other one and while the length is unknown.
  double progressFor(qint64 id) const;
  bool isIdle() const { return !audioId || status == SongAudioStatus::idle; }

  bool operator==(const SongAudioPlayerState&) const = default;
};

using SongAudioRowState = std::pair<std::optional<qint64>, SongAudioStatus>;

SongAudioRowState songAudioRowStateOf(const SongAudioPlayerState& state);

// True once per failure of one of `ids`: the next state failed, and the previous one was not already the
// same recording's failure.
bool shouldReportSongAudioFailure(const SongAudioPlayerState& previous, const SongAudioPlayerState& next,
                                  const QList<qint64>& ids);

}  // namespace halvoren
