// VoiceRecorderBackend: the recording device of voice notes: the platform's microphone recorder (or none)
// and the files it records into, "voice_" + microseconds since the epoch + ".m4a" in the temporary directory.
//
//   auto backend = ref.read(voiceRecorderBackendProvider);
//   const QString path = backend->newRecordingPath();
//   co_await backend->start(path);
//   backend->deleteRecording(path);    // only files this backend names are ever deleted
//
// Without a platform recorder the permission is refused and start fails. One per process
// (voiceRecorderBackendProvider, kept alive), disposed with its provider. UI thread only.
#pragma once

#include "app/core/audio/audio_providers.h"

#include "foundation/di/clock_provider.h"
#include "foundation/di/provider.h"
#include "foundation/ports/audio_recorder.h"

#include "foundation/async/task.h"

#include <QtCore/QDir>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class VoiceRecorderBackend {
 public:
  VoiceRecorderBackend(std::shared_ptr<foundation::AudioRecorder> device,
                       std::shared_ptr<foundation::Clock> clock, QString directory);

  QCoro::Task<bool> hasPermission();
  QString newRecordingPath() const;
  QCoro::Task<> start(QString path);
  QCoro::Task<std::optional<QString>> stop();
  QCoro::Task<> cancel();
  QCoro::Task<double> currentAmplitude();
  void dispose();

  // Whether `path` is one of this backend's recording files.
  bool isRecordingFile(const QString& path) const;
  // Deletes a recording file of this backend; any other path is left alone.
  void deleteRecording(const QString& path) const;

 private:
  std::shared_ptr<foundation::AudioRecorder> device_;
  std::shared_ptr<foundation::Clock> clock_;
  QString directory_;
  bool disposed_ = false;
};

// Where recordings are written: the system's temporary directory (tests put them elsewhere).
extern const foundation::Provider<QString> voiceRecordingDirectoryProvider;

extern const foundation::Provider<std::shared_ptr<VoiceRecorderBackend>> voiceRecorderBackendProvider;

}  // namespace halvoren
