#include "foundation/ports/multimedia_loader/loaded_audio_player.h"

#include "foundation/ports/multimedia_loader/multimedia_library_loader.h"

namespace halvoren::foundation {

LoadedAudioPlayer::LoadedAudioPlayer(std::shared_ptr<MultimediaLibraryLoader> loader,
                                     std::shared_ptr<Clock> clock)
    : loader_(std::move(loader)), clock_(std::move(clock)) {}

LoadedAudioPlayer::~LoadedAudioPlayer() { dispose(); }

QCoro::Task<std::optional<Duration>> LoadedAudioPlayer::load(QString path) {
  if (disposed_) throw AudioPlaybackUnavailable(QStringLiteral("the audio player is closed"));
  if (!player_) {
    const MultimediaLibraryPorts* ports = loader_->ports();
    if (!ports) throw AudioPlaybackUnavailable(QStringLiteral("no audio player on this system"));
    player_ = ports->makeAudioPlayer(clock_);
    if (speed_) player_->setSpeed(*speed_);
    if (onPosition_ || onState_) player_->setListeners(onPosition_, onState_);
  }
  // Held by the frame: a dispose meanwhile closes the player, which ends this load with its error.
  std::shared_ptr<AudioPlayer> player = player_;
  co_return co_await player->load(std::move(path));
}

void LoadedAudioPlayer::play() {
  if (player_) player_->play();
}

void LoadedAudioPlayer::pause() {
  if (player_) player_->pause();
}

void LoadedAudioPlayer::seek(Duration position) {
  if (player_) player_->seek(position);
}

void LoadedAudioPlayer::setSpeed(double speed) {
  speed_ = speed;
  if (player_) player_->setSpeed(speed);
}

void LoadedAudioPlayer::setListeners(std::function<void(Duration)> onPosition,
                                     std::function<void(AudioProcessingState)> onState) {
  onPosition_ = std::move(onPosition);
  onState_ = std::move(onState);
  if (player_) player_->setListeners(onPosition_, onState_);
}

void LoadedAudioPlayer::dispose() {
  if (disposed_) return;
  disposed_ = true;
  onPosition_ = {};
  onState_ = {};
  if (player_) player_->dispose();
}

}  // namespace halvoren::foundation
