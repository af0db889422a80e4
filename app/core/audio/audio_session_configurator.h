// AudioSessionConfigurator: prepares the system audio session for recording and for spoken-audio playback.
// On this build no session facility exists and every call has no effect; where one exists its failures are
// printed, never passed on.
//
//   co_await container.read(audioSessionConfiguratorProvider)->configureForPlayback();
//
// UI thread only; stateless.
#pragma once

#include "foundation/async/task.h"

#include <memory>

namespace halvoren {

enum class AudioSessionMode { playAndRecord, playback };

// The platform's audio session; the configurator never lets its failures through.
class AudioSessionPort {
 public:
  virtual ~AudioSessionPort() = default;
  virtual QCoro::Task<> configure(AudioSessionMode mode) = 0;
  virtual QCoro::Task<> activate() = 0;
};

class AudioSessionConfigurator {
 public:
  // `port` is null where the platform has no audio session.
  explicit AudioSessionConfigurator(std::shared_ptr<AudioSessionPort> port) : port_(std::move(port)) {}

  QCoro::Task<> warmUp();
  QCoro::Task<> configureForRecording();
  QCoro::Task<> configureForPlayback();

 private:
  static QCoro::Task<> run(std::shared_ptr<AudioSessionPort> port, AudioSessionMode mode, bool activate,
                           const char* failurePrefix);

  std::shared_ptr<AudioSessionPort> port_;
};

}  // namespace halvoren
