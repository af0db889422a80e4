#include "app/features/chat/application/voice/voice_recorder_backend.h"

#include "foundation/async/clock.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace halvoren {

namespace {

const QString kRecordingPrefix = QStringLiteral("voice_");
const QString kRecordingSuffix = QStringLiteral(".m4a");

}  // namespace

VoiceRecorderBackend::VoiceRecorderBackend(std::shared_ptr<foundation::AudioRecorder> device,
                                           std::shared_ptr<foundation::Clock> clock, QString directory)
    : device_(std::move(device)), clock_(std::move(clock)), directory_(std::move(directory)) {}

QCoro::Task<bool> VoiceRecorderBackend::hasPermission() {
  auto device = device_;
  if (!device || disposed_) co_return false;
  co_return co_await device->hasPermission();
}

QString VoiceRecorderBackend::newRecordingPath() const {
  return QDir(directory_)
      .filePath(kRecordingPrefix + QString::number(clock_->now().microsecondsSinceEpoch()) +
                kRecordingSuffix);
}

QCoro::Task<> VoiceRecorderBackend::start(QString path) {
  auto device = device_;
  if (!device || disposed_) {
    throw foundation::AudioRecordingFailed(QStringLiteral("no microphone recorder on this platform"));
  }
  co_await device->start(path);
}

QCoro::Task<std::optional<QString>> VoiceRecorderBackend::stop() {
  auto device = device_;
  if (!device || disposed_) co_return std::nullopt;
  co_return co_await device->stop();
}

QCoro::Task<> VoiceRecorderBackend::cancel() {
  auto device = device_;
  if (!device || disposed_) co_return;
  co_await device->cancel();
}

QCoro::Task<double> VoiceRecorderBackend::currentAmplitude() {
  auto device = device_;
  if (!device || disposed_) co_return -160.0;
  co_return co_await device->currentAmplitude();
}

void VoiceRecorderBackend::dispose() {
  if (disposed_) return;
  disposed_ = true;
  if (device_) device_->dispose();
}

bool VoiceRecorderBackend::isRecordingFile(const QString& path) const {
  const QFileInfo info(path);
  return info.fileName().startsWith(kRecordingPrefix) && info.fileName().endsWith(kRecordingSuffix) &&
         QFileInfo(info.absolutePath()).canonicalFilePath() == QFileInfo(directory_).canonicalFilePath();
}

void VoiceRecorderBackend::deleteRecording(const QString& path) const {
  if (isRecordingFile(path)) QFile::remove(path);
}

const foundation::Provider<QString> voiceRecordingDirectoryProvider =
    foundation::Provider<QString>::keepAlive(QStringLiteral("voiceRecordingDirectoryProvider"),
                                             [](foundation::Ref&) { return QDir::tempPath(); });

const foundation::Provider<std::shared_ptr<VoiceRecorderBackend>> voiceRecorderBackendProvider =
    foundation::Provider<std::shared_ptr<VoiceRecorderBackend>>::keepAlive(
        QStringLiteral("voiceRecorderBackendProvider"), [](foundation::Ref& ref) {
          auto backend = std::make_shared<VoiceRecorderBackend>(ref.read(audioRecorderPortProvider),
                                                                ref.read(foundation::clockProvider),
                                                                ref.read(voiceRecordingDirectoryProvider));
          ref.onDispose([backend] { backend->dispose(); });
          return backend;
        });

}  // namespace halvoren
