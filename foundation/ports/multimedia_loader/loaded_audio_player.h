// LoadedAudioPlayer: the AudioPlayer port that start-up installs: it makes the multimedia library's player on
// the first load and forwards every call to it, so that Qt Multimedia is loaded by the first clip played,
// not by the start.
//
//   auto player = std::make_shared<LoadedAudioPlayer>(loader, clock);
//   player->setListeners(onPosition, onState);        // kept, handed to the player once it exists
//   auto duration = co_await player->load(path);      // opens the library; AudioPlaybackUnavailable without it
//
// Before the first load, play, pause and seek do nothing, as on the library's player before its first load;
// the speed and the listeners are kept for it. UI thread only; the loader and the clock outlive the player.
#pragma once

#include "foundation/async/duration.h"
#include "foundation/ports/audio_player.h"

#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {

class Clock;
class MultimediaLibraryLoader;

class LoadedAudioPlayer final : public AudioPlayer {
 public:
  LoadedAudioPlayer(std::shared_ptr<MultimediaLibraryLoader> loader, std::shared_ptr<Clock> clock);
  ~LoadedAudioPlayer() override;

  QCoro::Task<std::optional<Duration>> load(QString path) override;
  void play() override;
  void pause() override;
  void seek(Duration position) override;
  void setSpeed(double speed) override;
  void setListeners(std::function<void(Duration)> onPosition,
                    std::function<void(AudioProcessingState)> onState) override;
  void dispose() override;

 private:
  std::shared_ptr<MultimediaLibraryLoader> loader_;
  std::shared_ptr<Clock> clock_;
  std::shared_ptr<AudioPlayer> player_;
  std::function<void(Duration)> onPosition_;
  std::function<void(AudioProcessingState)> onState_;
  std::optional<double> speed_;
  bool disposed_ = false;
};

}  // namespace halvoren::foundation
