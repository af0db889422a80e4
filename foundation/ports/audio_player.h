// AudioPlayer: the platform's audio player as the client's shared audio backend drives it: load a file, play,
// pause, seek, change the rate, and hear of positions and of the processing state.
//
//   auto player = std::make_shared<QtAudioPlayer>();       // foundation/ports/multimedia
//   player->setListeners(onPosition, onState);
//   auto duration = co_await player->load(u"/tmp/clip.m4a"_s);   // none when the file tells no length
//   player->play();
//
// QtAudioPlayer is the real one; FakeAudioPlayer serves tests. A build without a player registers none.
// UI thread only. Listeners are set once by their user and called on the UI thread.
#pragma once

#include "foundation/async/duration.h"
#include "foundation/async/error.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

namespace halvoren::foundation {

// The load was cut short by the system (another app took the audio device); worth one more try.
class AudioLoadInterrupted : public Error {
 public:
  using Error::Error;
};

// No audio player exists on this platform, or the file could not be played.
class AudioPlaybackUnavailable : public Error {
 public:
  using Error::Error;
};

// `failed`: playback stopped on an error after the clip had loaded (the output device went away, say).
enum class AudioProcessingState { idle, loading, ready, buffering, completed, failed };

class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;
  // The duration when the file tells it.
  virtual QCoro::Task<std::optional<Duration>> load(QString path) = 0;
  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void seek(Duration position) = 0;
  virtual void setSpeed(double speed) = 0;
  virtual void setListeners(std::function<void(Duration)> onPosition,
                            std::function<void(AudioProcessingState)> onState) = 0;
  virtual void dispose() = 0;
};

}  // namespace halvoren::foundation
