// FakeAudioPlayer: an AudioPlayer for tests that loads instantly (or after `loadLatency` on `clock`), reports
// the scripted duration, and lets the test play the platform's part: positions and the end of a clip.
//
//   auto player = std::make_shared<FakeAudioPlayer>();
//   player->duration = 4000ms;
//   player->reportPosition(1500ms);
//   player->reportState(AudioProcessingState::completed);   // the clip ran to its end
//
// UI thread only.
#pragma once

#include "foundation/async/clock.h"
#include "foundation/ports/audio_player.h"

#include <QtCore/QStringList>

namespace halvoren::foundation {

class FakeAudioPlayer final : public AudioPlayer {
 public:
  std::optional<Duration> duration = Duration(4000);
  bool failLoad = false;
  int interruptions = 0;  // the next loads cut short by the system
  Clock* clock = nullptr;
  Duration loadLatency{0};

  QStringList loads;  // the paths, in order
  bool playing = false;
  double speed = 1.0;
  std::optional<Duration> lastSeek;
  int pauses = 0;

  void reportPosition(Duration position) {
    if (onPosition_) onPosition_(position);
  }
  void reportState(AudioProcessingState state) {
    if (onState_) onState_(state);
  }

  QCoro::Task<std::optional<Duration>> load(QString path) override {
    loads.append(path);
    if (interruptions > 0) {
      --interruptions;
      throw AudioLoadInterrupted(QStringLiteral("interrupted"));
    }
    if (clock && loadLatency > Duration{0}) co_await clock->delay(loadLatency);
    if (failLoad) throw AudioPlaybackUnavailable(QStringLiteral("cannot play ") + path);
    std::optional<Duration> reported = duration;
    co_return reported;
  }
  void play() override { playing = true; }
  void pause() override {
    ++pauses;
    playing = false;
  }
  void seek(Duration position) override { lastSeek = position; }
  void setSpeed(double rate) override { speed = rate; }
  void setListeners(std::function<void(Duration)> onPosition,
                    std::function<void(AudioProcessingState)> onState) override {
    onPosition_ = std::move(onPosition);
    onState_ = std::move(onState);
  }
  void dispose() override { playing = false; }

 private:
  std::function<void(Duration)> onPosition_;
  std::function<void(AudioProcessingState)> onState_;
};

}  // namespace halvoren::foundation
