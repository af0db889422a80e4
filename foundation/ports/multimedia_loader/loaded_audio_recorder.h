// LoadedAudioRecorder: the AudioRecorder port that start-up installs: it makes the multimedia library's
// recorder when the microphone is first asked about (hasPermission or start) and forwards to it, so that Qt
// Multimedia is loaded by the first recording, not by the start.
//
//   auto recorder = std::make_shared<LoadedAudioRecorder>(loader, clock);
//   if (co_await recorder->hasPermission()) co_await recorder->start(path);   // opens the library
//
// Without the library there is no microphone: hasPermission() is false and start() fails with
// AudioRecordingFailed. Before the recorder exists nothing records, so stop, cancel and the level answer as
// an idle recorder does. UI thread only; the loader and the clock outlive the recorder.
#pragma once

#include "foundation/ports/audio_recorder.h"

#include <memory>

namespace halvoren::foundation {

class Clock;
class MultimediaLibraryLoader;

class LoadedAudioRecorder final : public AudioRecorder {
 public:
  LoadedAudioRecorder(std::shared_ptr<MultimediaLibraryLoader> loader, std::shared_ptr<Clock> clock);
  ~LoadedAudioRecorder() override;

  QCoro::Task<bool> hasPermission() override;
  QCoro::Task<> start(QString path) override;
  QCoro::Task<std::optional<QString>> stop() override;
  QCoro::Task<> cancel() override;
  QCoro::Task<double> currentAmplitude() override;
  void dispose() override;

 private:
  // The library's recorder, made on the first call; none without the library or after dispose.
  std::shared_ptr<AudioRecorder> recorder();

  std::shared_ptr<MultimediaLibraryLoader> loader_;
  std::shared_ptr<Clock> clock_;
  std::shared_ptr<AudioRecorder> recorder_;
  bool disposed_ = false;
};

}  // namespace halvoren::foundation
