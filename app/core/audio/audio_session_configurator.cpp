#include "app/core/audio/audio_session_configurator.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"

namespace halvoren {

QCoro::Task<> AudioSessionConfigurator::warmUp() {
  return run(port_, AudioSessionMode::playAndRecord, false, "audio session warm-up failed: ");
}

QCoro::Task<> AudioSessionConfigurator::configureForRecording() {
  return run(port_, AudioSessionMode::playAndRecord, true, "audio session (record) configure failed: ");
}

QCoro::Task<> AudioSessionConfigurator::configureForPlayback() {
  return run(port_, AudioSessionMode::playback, true, "audio session (playback) configure failed: ");
}

QCoro::Task<> AudioSessionConfigurator::run(std::shared_ptr<AudioSessionPort> port, AudioSessionMode mode,
                                            bool activate, const char* failurePrefix) {
  if (!port) co_return;
  try {
    co_await port->configure(mode);
    if (activate) co_await port->activate();
  } catch (...) {
    foundation::debugPrint(QString::fromLatin1(failurePrefix) +
                           foundation::describeException(std::current_exception()));
  }
}

}  // namespace halvoren
