// SongAudioController: the one player of song recordings, kept for the life of the client. A tap on a
// recording starts, pauses, resumes or retries it; starting one takes the audio focus from the chat's voice
// player and recorder, and either of them starting stops it.
//
//   auto player = container.read(songAudioControllerProvider.notifier());
//   foundation::spawn(player->toggle(song.audio.first(), song.title), u"[Songs]"_s);
//   player->seekFraction(0.5);
//   scope_.watch(songAudioControllerProvider, [this](const SongAudioPlayerState& s) { render(s); });
//
// Failures never escape: a recording whose file cannot be fetched or loaded (also one the player does not
// load within the focus's 15 s) ends in `error`, and the next tap on it loads it again. A later toggle
// supersedes a load still on its way: the earlier one ends without touching the state. UI thread only.
#pragma once

#include "app/core/audio/audio_focus.h"
#include "app/features/songs/domain/audio_domain/song_audio_files.h"
#include "app/features/songs/domain/audio_domain/song_audio_player_state.h"
#include "app/features/songs/domain/song_audio.h"

#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/reactive/subscription.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class AudioBackend;
struct AudioCompletion;
namespace foundation {
class ProviderContainer;
}  // namespace foundation

class SongAudioController : public foundation::StateNotifier<SongAudioPlayerState> {
 public:
  explicit SongAudioController(foundation::Ref& ref);
  ~SongAudioController() override;

  QCoro::Task<> toggle(SongAudio audio, QString songTitle);
  // The recording loaded last, again (the player bar's transport and the screens' retry).
  QCoro::Task<> toggleLoaded();
  void seekFraction(double fraction);
  void rewind();
  QCoro::Task<> stop();
  QCoro::Task<> stopIfAnyOf(QList<qint64> ids);
  // Another owner claimed the audio focus.
  QCoro::Task<> stopForForeignPlayback();

  const std::optional<SongAudio>& current() const { return current_; }

  static constexpr foundation::Duration kRewindStep{15000};

 protected:
  void onDispose() override;

 private:
  QCoro::Task<> resume(quint64 generation);
  QCoro::Task<> load(quint64 generation, SongAudio audio, QString songTitle);
  void onPosition(foundation::Duration position);
  void onCompleted(const AudioCompletion& completion);
  void fail(quint64 generation, qint64 audioId);
  bool isCurrent(quint64 generation, qint64 audioId) const {
    return generation == generation_ && state().audioId == audioId;
  }
  bool canSeek() const;

  foundation::ProviderContainer* container_;
  std::shared_ptr<AudioFocus> focus_;
  std::shared_ptr<AudioBackend> backend_;
  std::shared_ptr<SharedAudioPlayer> focusHandle_;
  foundation::Subscription positionSub_;
  foundation::Subscription completionSub_;
  std::optional<SongAudio> current_;
  bool completed_ = false;
  // Raised by every load and stop: a load whose number is no longer current ends quietly, even when the
  // same recording was chosen again meanwhile.
  quint64 generation_ = 0;
};

// Keep-alive: the one player; its value is the player's state.
extern const foundation::NotifierProvider<SongAudioController> songAudioControllerProvider;
// Auto-dispose: the recordings' addresses on the running environment's REST host.
extern const foundation::Provider<SongMediaProxy> songMediaProxyProvider;

}  // namespace halvoren
