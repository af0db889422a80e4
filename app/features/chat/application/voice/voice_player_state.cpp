#include "app/features/chat/application/voice/voice_player_state.h"

#include <algorithm>

namespace halvoren {

double VoicePlayerState::progressFor(std::optional<qint64> clip) const {
  if (!clip || clip != clipId) return 0;
  const qint64 total = duration.count();
  if (total <= 0) return 0;
  return std::clamp(static_cast<double>(position.count()) / static_cast<double>(total), 0.0, 1.0);
}

VoiceBubbleState voiceBubbleStateFor(const VoicePlayerState& state, std::optional<qint64> clipId) {
  const bool current = clipId && clipId == state.clipId;
  VoiceBubbleState bubble;
  bubble.isLoaded = current && state.status != VoicePlayStatus::idle;
  bubble.isLoading = current && state.status == VoicePlayStatus::loading;
  bubble.isPlaying = current && state.status == VoicePlayStatus::playing;
  bubble.isError = current && state.status == VoicePlayStatus::error;
  bubble.progress = clipId ? state.progressFor(clipId) : 0;
  if (current) {
    bubble.position = state.position;
    bubble.duration = state.duration;
  }
  bubble.speed = state.speed;
  return bubble;
}

}  // namespace halvoren
