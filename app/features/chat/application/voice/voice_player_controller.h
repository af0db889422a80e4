// VoicePlayerController: the one voice clip player of the client, shared by every voice bubble and the audio
// body of the file preview. One clip at a time: a tap starts, pauses or resumes a clip; starting one stops
// any other player through the audio focus; given the chat, it loads the chat's next voice message ahead and
// moves on to it when a clip ends, up to the newest one.
//
//   auto player = container.read(voicePlayerControllerProvider.notifier());
//   co_await player->toggle(message.id, url, cacheKey, chatId, Duration(voice.durationMs));
//   player->cycleSpeed();                                  // 1.0 → 1.5 → 2.0 → 1.0
//   scope_.watch(voicePlayerControllerProvider, [this](const VoicePlayerState& s) { render(s); });
//
// Failures never escape: a clip that cannot be fetched, loaded or played shows `error`, and the next tap on
// it starts it afresh. A start that another tap supersedes is dropped after each wait. Kept for the life of
// the process; resetForLogout() brings it back to its first state at sign-out. UI thread only.
#pragma once

#include "app/core/audio/audio_focus.h"
#include "app/features/chat/application/voice/voice_player_state.h"

#include "foundation/async/duration.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/reactive/subscription.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class AudioBackend;
struct AudioCompletion;
struct VoiceQueueEntry;
namespace foundation {
class ProviderContainer;
}  // namespace foundation

class VoicePlayerController : public foundation::StateNotifier<VoicePlayerState> {
 public:
  explicit VoicePlayerController(foundation::Ref& ref);
  ~VoicePlayerController() override;

  // Starts, pauses or resumes the clip. An empty URL, or a tap on the clip that is loading, does nothing.
  // `chatId` lets the player move on through that chat's voice messages; `fallbackDuration` is shown when
  // the file tells no length.
  QCoro::Task<> toggle(qint64 clipId, QString url, std::optional<QString> cacheKey,
                       std::optional<qint64> chatId = std::nullopt,
                       std::optional<foundation::Duration> fallbackDuration = std::nullopt);
  // Only for the current, loaded clip with a length of at least 1 ms.
  void seekFraction(qint64 clipId, double fraction);
  void pauseIfCurrent(qint64 clipId);
  void cycleSpeed();
  // Another owner took the audio: stop and forget the clip (the speed stays).
  QCoro::Task<> stopForForeignPlayback();
  void resetForLogout();

 protected:
  void onDispose() override;

 private:
  QCoro::Task<> resume(quint64 generation);
  QCoro::Task<> freshStart(quint64 generation, qint64 clipId, QString url, std::optional<QString> cacheKey,
                           std::optional<foundation::Duration> fallbackDuration);
  void onPosition(foundation::Duration position);
  void onCompleted(const AudioCompletion& completion);
  std::optional<VoiceQueueEntry> nextClipAfter(qint64 clipId) const;
  void moveOnAfter(qint64 finishedClipId);
  void prefetchAfter(qint64 clipId);
  void showError(quint64 generation);
  bool isCurrent(quint64 generation) const { return generation == generation_; }

  foundation::ProviderContainer* container_;
  std::shared_ptr<AudioFocus> focus_;
  std::shared_ptr<AudioBackend> backend_;
  std::shared_ptr<SharedAudioPlayer> focusHandle_;
  foundation::Subscription positionSub_;
  foundation::Subscription completionSub_;
  bool completed_ = false;
  std::optional<qint64> chatId_;
  // Raised by every fresh start, stop and reset: a start whose number is no longer current is dropped.
  quint64 generation_ = 0;
};

extern const foundation::NotifierProvider<VoicePlayerController> voicePlayerControllerProvider;

}  // namespace halvoren
