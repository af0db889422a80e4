// VoicePlayerState: the one voice clip player's state (which clip, loading / playing / paused / failed, where
// and how fast), and the view of it that one voice bubble draws.
//
//   const VoicePlayerState& player = container.read(voicePlayerControllerProvider);
//   VoiceBubbleState bubble = voiceBubbleStateFor(player, message.id);
//   if (bubble.isPlaying) drawPauseIcon();
//
// Immutable values; UI thread only.
#pragma once

#include "foundation/async/duration.h"

#include <QtCore/QtGlobal>

#include <optional>

namespace halvoren {

enum class VoicePlayStatus { idle, loading, playing, paused, error };

struct VoicePlayerState {
  // The current clip: the id of its message, or another key the caller chose (a media id, a URL's hash).
  std::optional<qint64> clipId;
  VoicePlayStatus status = VoicePlayStatus::idle;
  foundation::Duration position{0};
  foundation::Duration duration{0};
  double speed = 1.0;  // survives from clip to clip

  // 0..1 for the current clip; 0 for any other clip and for a clip shorter than 1 ms.
  double progressFor(std::optional<qint64> clip) const;

  bool operator==(const VoicePlayerState&) const = default;
};

struct VoiceBubbleState {
  foundation::Duration duration{0};
  bool isError = false;
  bool isLoaded = false;
  bool isLoading = false;
  bool isPlaying = false;
  foundation::Duration position{0};
  double progress = 0;
  double speed = 1.0;  // the player's, on every bubble

  bool operator==(const VoiceBubbleState&) const = default;
};

VoiceBubbleState voiceBubbleStateFor(const VoicePlayerState& state, std::optional<qint64> clipId);

}  // namespace halvoren
