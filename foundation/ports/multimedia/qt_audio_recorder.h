// QtAudioRecorder: the AudioRecorder port over Qt Multimedia: a QMediaRecorder writes AAC-LC into an MPEG-4
// audio file (128 kbit/s, 44.1 kHz, stereo) from the default microphone, and a QAudioSource beside it keeps
// the peak level of the latest input for currentAmplitude().
//
//   auto recorder = std::make_shared<QtAudioRecorder>(clock);
//   co_await recorder->start(path);      // AudioRecordingFailed when the device does not start within 5 s
//
// Qt 6.4 has no microphone permission API: a present input device counts as permission. The platform's
// automatic gain, echo cancellation and noise suppression are whatever the system's audio server applies; Qt
// offers no switch for them. Nothing touches the audio system before the first start, so constructing one on
// a machine without sound devices is harmless. UI thread only; the clock must outlive the recorder.
#pragma once

#include "foundation/async/completer.h"
#include "foundation/async/duration.h"
#include "foundation/async/lifetime.h"
#include "foundation/ports/audio_recorder.h"

#include <memory>
#include <optional>

class QAudioInput;
class QAudioSource;
class QIODevice;
class QMediaCaptureSession;
class QMediaRecorder;

namespace halvoren::foundation {

class Clock;

class QtAudioRecorder final : public AudioRecorder {
 public:
  static constexpr Duration kStartTimeout{5000};
  static constexpr Duration kStopTimeout{5000};

  explicit QtAudioRecorder(std::shared_ptr<Clock> clock);
  ~QtAudioRecorder() override;

  QCoro::Task<bool> hasPermission() override;
  QCoro::Task<> start(QString path) override;
  QCoro::Task<std::optional<QString>> stop() override;
  QCoro::Task<> cancel() override;
  QCoro::Task<double> currentAmplitude() override;
  void dispose() override;

 private:
  void startMeter();
  void readMeter();
  // Stops the recorder and waits (at most kStopTimeout) until it has closed its file.
  QCoro::Task<std::optional<QString>> finish();
  void teardown();

  std::shared_ptr<Clock> clock_;
  std::unique_ptr<QMediaCaptureSession> session_;
  std::unique_ptr<QAudioInput> input_;
  std::unique_ptr<QMediaRecorder> recorder_;
  std::unique_ptr<QAudioSource> meter_;
  QIODevice* meterInput_ = nullptr;  // owned by meter_
  double levelDb_;
  QString path_;
  std::optional<Completer<>> started_;
  std::optional<Completer<>> stopped_;
  Lifetime lifetime_;
};

}  // namespace halvoren::foundation
