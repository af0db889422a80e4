// AudioRecorder: the platform's microphone recorder: records one file at a time and reports the input level.
//
//   if (!co_await recorder->hasPermission()) co_return;         // no microphone
//   co_await recorder->start(u"/tmp/voice_1.m4a"_s);            // returns once the device records
//   double db = co_await recorder->currentAmplitude();          // dBFS: 0 is full scale, -160 silence
//   std::optional<QString> file = co_await recorder->stop();    // the written file
//
// start() completes when the device has confirmed that it records, and fails (leaving the microphone off and
// no file behind) when it cannot. cancel() stops and deletes the file. Calls on a recorder that is not
// recording do nothing. QtAudioRecorder (foundation/ports/multimedia) is the real one; FakeAudioRecorder
// serves tests. UI thread only.
#pragma once

#include "foundation/async/error.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren::foundation {

// The device could not record (no microphone, an encoder missing, the start not confirmed in time).
class AudioRecordingFailed : public Error {
 public:
  using Error::Error;
};

class AudioRecorder {
 public:
  virtual ~AudioRecorder() = default;
  // Whether a microphone may be used.
  virtual QCoro::Task<bool> hasPermission() = 0;
  // AAC-LC in an MPEG-4 audio file at `path`, 128 kbit/s, 44.1 kHz, two channels.
  virtual QCoro::Task<> start(QString path) = 0;
  // The path of the written file, or none when nothing was recorded.
  virtual QCoro::Task<std::optional<QString>> stop() = 0;
  // Stops and deletes the file.
  virtual QCoro::Task<> cancel() = 0;
  // The latest input level in dBFS (negative; very low for silence).
  virtual QCoro::Task<double> currentAmplitude() = 0;
  // Releases the device; the recorder is not used afterwards.
  virtual void dispose() = 0;
};

}  // namespace halvoren::foundation
