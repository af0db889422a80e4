// AudioBackend: the one audio player of the client, shared by the voice message and song players.
//
//   auto duration = co_await backend->loadFile(path);   // AudioPlaybackUnavailable without a player
//   backend->play();
//   auto sub = backend->completions().listen([this](const AudioCompletion&) { onDone(); });
//
// A load interrupted by the system is tried once more after 250 ms. Completions fire once per arrival at the
// completed or the failed state. UI thread only; lives as long as the container (audioBackendProvider).
#pragma once

#include "foundation/async/duration.h"
#include "foundation/ports/audio_player.h"
#include "foundation/reactive/stream.h"

#include "foundation/async/task.h"

#include <chrono>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

// Playback ended: at the clip's end, or on an error after the clip had loaded (`failed`).
struct AudioCompletion {
  bool failed = false;

  bool operator==(const AudioCompletion&) const = default;
};

class AudioBackend {
 public:
  static constexpr std::chrono::milliseconds kInterruptedRetryDelay{250};

  // `port` is null where the platform has no audio player.
  AudioBackend(std::shared_ptr<foundation::AudioPlayer> port, std::shared_ptr<foundation::Clock> clock);
  ~AudioBackend();

  QCoro::Task<std::optional<foundation::Duration>> loadFile(QString path);
  void play();
  void pause();
  void seek(foundation::Duration position);
  void setSpeed(double speed);

  foundation::Stream<foundation::Duration> positions() const { return positions_.stream(); }
  foundation::Stream<AudioCompletion> completions() const { return completions_.stream(); }

  void dispose();

 private:
  std::shared_ptr<foundation::AudioPlayer> port_;
  std::shared_ptr<foundation::Clock> clock_;
  foundation::StreamController<foundation::Duration> positions_;
  foundation::StreamController<AudioCompletion> completions_;
  foundation::AudioProcessingState lastState_ = foundation::AudioProcessingState::idle;
  bool disposed_ = false;
};

}  // namespace halvoren
