#include "foundation/ports/multimedia_loader/loaded_audio_recorder.h"

#include "foundation/ports/multimedia_loader/multimedia_library_loader.h"

namespace halvoren::foundation {

namespace {
// An idle recorder's level: silence.
constexpr double kSilenceDb = -160.0;
}  // namespace

LoadedAudioRecorder::LoadedAudioRecorder(std::shared_ptr<MultimediaLibraryLoader> loader,
                                         std::shared_ptr<Clock> clock)
    : loader_(std::move(loader)), clock_(std::move(clock)) {}

LoadedAudioRecorder::~LoadedAudioRecorder() { dispose(); }

std::shared_ptr<AudioRecorder> LoadedAudioRecorder::recorder() {
  if (recorder_ || disposed_) return recorder_;
  if (const MultimediaLibraryPorts* ports = loader_->ports()) recorder_ = ports->makeAudioRecorder(clock_);
  return recorder_;
}

// Each call holds the recorder in its frame, so a dispose while it waits leaves nothing freed under it.
QCoro::Task<bool> LoadedAudioRecorder::hasPermission() {
  std::shared_ptr<AudioRecorder> device = recorder();
  if (!device) co_return false;
  co_return co_await device->hasPermission();
}

QCoro::Task<> LoadedAudioRecorder::start(QString path) {
  std::shared_ptr<AudioRecorder> device = recorder();
  if (!device) throw AudioRecordingFailed(QStringLiteral("no microphone recorder on this system"));
  co_await device->start(std::move(path));
}

QCoro::Task<std::optional<QString>> LoadedAudioRecorder::stop() {
  std::shared_ptr<AudioRecorder> device = recorder_;
  if (!device) co_return std::nullopt;
  co_return co_await device->stop();
}

QCoro::Task<> LoadedAudioRecorder::cancel() {
  std::shared_ptr<AudioRecorder> device = recorder_;
  if (!device) co_return;
  co_await device->cancel();
}

QCoro::Task<double> LoadedAudioRecorder::currentAmplitude() {
  std::shared_ptr<AudioRecorder> device = recorder_;
  if (!device) co_return kSilenceDb;
  co_return co_await device->currentAmplitude();
}

void LoadedAudioRecorder::dispose() {
  if (disposed_) return;
  disposed_ = true;
  if (recorder_) recorder_->dispose();
}

}  // namespace halvoren::foundation
