#include "app/features/chat/application/voice/voice_recorder_controller.h"

#include "app/core/audio/audio_providers.h"
#include "app/features/chat/application/conversation/chat_controller.h"
#include "app/features/chat/application/voice/voice_levels.h"

#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

namespace halvoren {

VoiceRecorderController::VoiceRecorderController(foundation::Ref& ref)
    : StateNotifier(VoiceRecorderState{}),
      backend_(ref.read(voiceRecorderBackendProvider)),
      clock_(ref.read(foundation::clockProvider)),
      focus_(ref.read(audioFocusProvider)),
      session_(ref.read(audioSessionConfiguratorProvider)) {}

VoiceRecorderController::~VoiceRecorderController() { dispose(); }

QCoro::Task<bool> VoiceRecorderController::start(bool locked) {
  if (state().isRecording) co_return true;
  auto alive = lifetimeToken();
  std::shared_ptr<VoiceRecorderBackend> backend = backend_;
  const bool allowed = co_await backend->hasPermission();
  if (!alive) co_return false;
  if (!allowed) co_return false;
  if (state().isRecording) co_return true;  // another start got there during the permission check

  samples_.clear();
  elapsedMs_ = 0;
  cancelling_ = false;
  auto take = std::make_shared<Take>();
  take_ = take;
  ticker_ = clock_->periodic(kSamplePeriod, [this] { tick(); });
  setState(VoiceRecorderState{.isRecording = true, .locked = locked});
  take->startTask.emplace(bringUp(take, previousEnd_));
  co_return true;
}

void VoiceRecorderController::tick() {
  elapsedMs_ += kSamplePeriod.count();
  VoiceRecorderState next = state();
  next.elapsedMs = elapsedMs_;
  setState(std::move(next));
  foundation::spawn(sampleAmplitude(take_), QStringLiteral("[VoiceRecorder]"));
}

QCoro::Task<> VoiceRecorderController::sampleAmplitude(std::shared_ptr<Take> take) {
  auto alive = lifetimeToken();
  std::shared_ptr<VoiceRecorderBackend> backend = backend_;
  double level = 0;
  try {
    level = co_await backend->currentAmplitude();
  } catch (...) {
    co_return;  // a level that cannot be read leaves no bar
  }
  if (!alive || take != take_ || !state().isRecording) co_return;
  samples_.append(normalizeAmplitude(level));
  VoiceRecorderState next = state();
  next.waveform = samples_;
  setState(std::move(next));
}

QCoro::Task<> VoiceRecorderController::bringUp(std::shared_ptr<Take> take,
                                               std::optional<foundation::SharedFuture<>> previousEnd) {
  auto alive = lifetimeToken();
  std::shared_ptr<VoiceRecorderBackend> backend = backend_;
  std::shared_ptr<AudioFocus> focus = focus_;
  std::shared_ptr<AudioSessionConfigurator> session = session_;
  std::exception_ptr failure;
  try {
    if (previousEnd) co_await *previousEnd;
    co_await focus->claim(AudioFocusOwner::voiceRecorder);
    co_await session->configureForRecording();
    if (take->abandoned) co_return;  // nothing started: nothing to end
    const QString path = backend->newRecordingPath();
    take->path = path;
    co_await backend->start(path);
    take->started = true;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    foundation::debugPrint(QStringLiteral("voice recorder bring-up failed: ") +
                           foundation::describeException(failure));
    take->started = false;
    take->path.reset();
    if (alive && take == take_ && state().isRecording) {
      ticker_.cancel();
      take_.reset();
      setState(VoiceRecorderState{});
    }
    co_return;
  }
  if (take->abandoned) co_await abandon(backend, take);
}

void VoiceRecorderController::setCancelling(bool value) {
  if (state().isRecording && state().isCancelling != value) {
    VoiceRecorderState next = state();
    next.isCancelling = value;
    setState(std::move(next));
  }
  cancelling_ = value;
}

QCoro::Task<std::optional<VoiceRecording>> VoiceRecorderController::stop(bool cancel) {
  if (!state().isRecording) co_return std::nullopt;
  ticker_.cancel();
  QList<int> waveform = downsampleWaveform(samples_);
  const qint64 elapsed = elapsedMs_;
  const bool discard = cancel || cancelling_ || elapsed < kMinimumDurationMs;
  std::shared_ptr<Take> take = std::exchange(take_, nullptr);
  // The composer leaves recording mode now, even while the device is still starting.
  setState(VoiceRecorderState{});
  cancelling_ = false;
  foundation::SharedFuture<std::optional<VoiceRecording>> end(
      finish(backend_, focus_, take, discard, elapsed, std::move(waveform)));
  previousEnd_.emplace(settle(end));
  co_return co_await end;
}

QCoro::Task<std::optional<VoiceRecording>> VoiceRecorderController::finish(
    std::shared_ptr<VoiceRecorderBackend> backend, std::shared_ptr<AudioFocus> focus,
    std::shared_ptr<Take> take, bool discard, qint64 elapsedMs, QList<int> waveform) {
  if (take->startTask) {
    try {
      co_await *take->startTask;
    } catch (...) {
      // A start that failed recorded nothing.
    }
  }
  focus->release(AudioFocusOwner::voiceRecorder);
  const bool started = std::exchange(take->started, false);
  if (!started) co_return std::nullopt;
  std::exception_ptr failure;
  std::optional<QString> written;
  try {
    if (discard) {
      co_await backend->cancel();
    } else {
      written = co_await backend->stop();
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    foundation::debugPrint(QStringLiteral("voice recorder stop failed: ") +
                           foundation::describeException(failure));
    if (take->path) backend->deleteRecording(*take->path);
    co_return std::nullopt;
  }
  if (discard) {
    if (take->path) backend->deleteRecording(*take->path);
    co_return std::nullopt;
  }
  const QString path = written.value_or(take->path.value_or(QString()));
  if (path.isEmpty()) co_return std::nullopt;
  co_return VoiceRecording{.path = path, .durationMs = elapsedMs, .waveform = std::move(waveform)};
}

QCoro::Task<> VoiceRecorderController::settle(foundation::SharedFuture<std::optional<VoiceRecording>> end) {
  try {
    co_await end;
  } catch (...) {
  }
}

QCoro::Task<> VoiceRecorderController::prewarm() {
  std::shared_ptr<VoiceRecorderBackend> backend = backend_;
  std::shared_ptr<AudioSessionConfigurator> session = session_;
  try {
    co_await session->warmUp();
    static_cast<void>(backend->newRecordingPath());
  } catch (...) {
    // Only a head start: the first recording does the same work.
  }
}

QCoro::Task<> VoiceRecorderController::send(std::shared_ptr<ChatController> chat, VoiceRecording recording) {
  return sendAndDelete(backend_, std::move(chat), std::move(recording));
}

QCoro::Task<> VoiceRecorderController::sendAndDelete(std::shared_ptr<VoiceRecorderBackend> backend,
                                                     std::shared_ptr<ChatController> chat,
                                                     VoiceRecording recording) {
  std::exception_ptr failure;
  try {
    if (chat) co_await chat->sendVoice(recording.durationMs, recording.path, recording.waveform);
  } catch (...) {
    failure = std::current_exception();
  }
  backend->deleteRecording(recording.path);
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> VoiceRecorderController::abandon(std::shared_ptr<VoiceRecorderBackend> backend,
                                               std::shared_ptr<Take> take) {
  if (!std::exchange(take->started, false)) co_return;
  try {
    co_await backend->cancel();
  } catch (...) {
  }
  if (take->path) backend->deleteRecording(*take->path);
}

void VoiceRecorderController::onDispose() {
  ticker_.cancel();
  std::shared_ptr<Take> take = std::exchange(take_, nullptr);
  if (!take) return;
  // Nobody will stop this recording: end it now, or as soon as the device has started.
  take->abandoned = true;
  if (take->started) foundation::spawn(abandon(backend_, take), QStringLiteral("[VoiceRecorder]"));
}

const foundation::NotifierProvider<VoiceRecorderController> voiceRecorderControllerProvider =
    foundation::NotifierProvider<VoiceRecorderController>::autoDispose(
        QStringLiteral("voiceRecorderControllerProvider"));

}  // namespace halvoren
