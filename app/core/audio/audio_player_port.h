// AudioPlayerPort: the platform's audio player as AudioBackend drives it. The Windows build registers none,
// so the backend's loads fail and the players show their error state.
//
//   class QtAudioPlayerPort : public AudioPlayerPort { … };   // a build with playback
//
// UI thread only. Listeners are set once by the backend.
#pragma once

#include "foundation/async/clock.h"
#include "foundation/async/error.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

namespace halvoren {

// The load was cut short by the system (another app took the audio device); worth one more try.
class AudioLoadInterrupted : public Error {
 public:
  using Error::Error;
};

// No audio player exists on this platform.
class AudioPlaybackUnavailable : public Error {
 public:
  using Error::Error;
};

enum class AudioProcessingState { idle, loading, ready, buffering, completed };

class AudioPlayerPort {
 public:
  virtual ~AudioPlayerPort() = default;
  // The duration when the file tells it.
  virtual QCoro::Task<std::optional<foundation::Duration>> load(QString path) = 0;
  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void seek(foundation::Duration position) = 0;
  virtual void setSpeed(double speed) = 0;
  virtual void setListeners(std::function<void(foundation::Duration)> onPosition,
                            std::function<void(AudioProcessingState)> onState) = 0;
  virtual void dispose() = 0;
};

}  // namespace halvoren
