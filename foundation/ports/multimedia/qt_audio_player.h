// QtAudioPlayer: the AudioPlayer port over a QMediaPlayer with its QAudioOutput on the default speakers.
//
//   auto player = std::make_shared<QtAudioPlayer>(clock);
//   auto duration = co_await player->load(u"/tmp/voice.m4a"_s);   // AudioPlaybackUnavailable when unplayable
//
// A load completes once the media is loaded (its duration, none when the file tells none) and fails when the
// file cannot be played or does not load within 10 s. The player object is made on the first load, so
// constructing one on a machine without sound devices is harmless. UI thread only; the clock must outlive the
// player.
#pragma once

#include "foundation/async/completer.h"
#include "foundation/async/duration.h"
#include "foundation/async/lifetime.h"
#include "foundation/ports/audio_player.h"

#include <memory>
#include <optional>

class QAudioOutput;
class QMediaPlayer;

namespace halvoren::foundation {

class Clock;

class QtAudioPlayer final : public AudioPlayer {
 public:
  static constexpr Duration kLoadTimeout{10000};

  explicit QtAudioPlayer(std::shared_ptr<Clock> clock);
  ~QtAudioPlayer() override;

  QCoro::Task<std::optional<Duration>> load(QString path) override;
  void play() override;
  void pause() override;
  void seek(Duration position) override;
  void setSpeed(double speed) override;
  void setListeners(std::function<void(Duration)> onPosition,
                    std::function<void(AudioProcessingState)> onState) override;
  void dispose() override;

 private:
  void ensurePlayer();

  std::shared_ptr<Clock> clock_;
  std::unique_ptr<QAudioOutput> output_;
  std::unique_ptr<QMediaPlayer> player_;
  std::function<void(Duration)> onPosition_;
  std::function<void(AudioProcessingState)> onState_;
  std::optional<Completer<>> loading_;
  double speed_ = 1.0;
  bool disposed_ = false;
  Lifetime lifetime_;
};

}  // namespace halvoren::foundation
