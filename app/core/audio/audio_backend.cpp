#include "app/core/audio/audio_backend.h"

#include "foundation/async/clock.h"

namespace halvoren {

AudioBackend::AudioBackend(std::shared_ptr<foundation::AudioPlayer> port,
                           std::shared_ptr<foundation::Clock> clock)
    : port_(std::move(port)), clock_(std::move(clock)) {
  if (!port_) return;
  port_->setListeners(
      [this](foundation::Duration position) {
        if (!disposed_) positions_.add(position);
      },
      [this](foundation::AudioProcessingState state) {
        using foundation::AudioProcessingState;
        const bool ended = state == AudioProcessingState::completed || state == AudioProcessingState::failed;
        const bool arrived = ended && lastState_ != state;
        lastState_ = state;
        if (arrived && !disposed_)
          completions_.add(AudioCompletion{.failed = state == AudioProcessingState::failed});
      });
}

AudioBackend::~AudioBackend() { dispose(); }

QCoro::Task<std::optional<foundation::Duration>> AudioBackend::loadFile(QString path) {
  auto port = port_;
  auto clock = clock_;
  if (!port)
    throw foundation::AudioPlaybackUnavailable(
        QStringLiteral("no audio player is available on this platform"));
  bool interrupted = false;
  std::optional<foundation::Duration> duration;
  try {
    duration = co_await port->load(path);
  } catch (const foundation::AudioLoadInterrupted&) {
    interrupted = true;
  }
  if (!interrupted) co_return duration;
  co_await clock->delay(kInterruptedRetryDelay);
  co_return co_await port->load(path);
}

void AudioBackend::play() {
  if (port_ && !disposed_) port_->play();
}

void AudioBackend::pause() {
  if (port_ && !disposed_) port_->pause();
}

void AudioBackend::seek(foundation::Duration position) {
  if (port_ && !disposed_) port_->seek(position);
}

void AudioBackend::setSpeed(double speed) {
  if (port_ && !disposed_) port_->setSpeed(speed);
}

void AudioBackend::dispose() {
  if (disposed_) return;
  disposed_ = true;
  if (port_) {
    port_->setListeners({}, {});
    port_->dispose();
  }
}

}  // namespace halvoren
