// FakeAudioRecorder: an AudioRecorder for tests. It writes a small file at the path it is started with, so a
// test can see whether a recording was kept or deleted, and can hold its start until the test lets it go.
//
//   auto recorder = std::make_shared<FakeAudioRecorder>();
//   recorder->holdStart();                 // start() waits until confirmStart()
//   recorder->level = -30.0;               // what currentAmplitude() reports
//   EXPECT_TRUE(recorder->microphoneOn());
//
// UI thread only.
#pragma once

#include "foundation/async/completer.h"
#include "foundation/ports/audio_recorder.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>

#include <optional>

namespace halvoren::foundation {

class FakeAudioRecorder final : public AudioRecorder {
 public:
  bool permission = true;
  bool failStart = false;
  double level = -60.0;
  QStringList calls;  // "start <path>", "stop", "cancel", "dispose"

  // The next start() waits until confirmStart() or failPendingStart().
  void holdStart() { gate_.emplace(); }
  void confirmStart() {
    if (gate_) gate_->tryComplete();
    if (waiting_) waiting_->tryComplete();
  }
  void failPendingStart() {
    const auto failure = std::make_exception_ptr(AudioRecordingFailed(QStringLiteral("no device")));
    if (gate_) gate_->tryCompleteError(failure);
    if (waiting_) waiting_->tryCompleteError(failure);
  }

  bool microphoneOn() const { return recording_; }
  const QString& lastPath() const { return path_; }

  QCoro::Task<bool> hasPermission() override { co_return permission; }

  QCoro::Task<> start(QString path) override {
    calls.append(QStringLiteral("start ") + path);
    if (gate_) {
      waiting_ = std::exchange(gate_, std::nullopt);
      co_await waiting_->future();
    }
    if (failStart) throw AudioRecordingFailed(QStringLiteral("no device"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw AudioRecordingFailed(QStringLiteral("cannot write ") + path);
    file.write("m4a");
    path_ = path;
    recording_ = true;
  }

  QCoro::Task<std::optional<QString>> stop() override {
    calls.append(QStringLiteral("stop"));
    const bool was = recording_;
    recording_ = false;
    co_return was ? std::optional<QString>(path_) : std::nullopt;
  }

  QCoro::Task<> cancel() override {
    calls.append(QStringLiteral("cancel"));
    if (recording_) QFile::remove(path_);
    recording_ = false;
    co_return;
  }

  QCoro::Task<double> currentAmplitude() override { co_return level; }

  void dispose() override {
    calls.append(QStringLiteral("dispose"));
    recording_ = false;
  }

 private:
  std::optional<Completer<>> gate_;     // for the next start
  std::optional<Completer<>> waiting_;  // the one a start waits on
  bool recording_ = false;
  QString path_;
};

}  // namespace halvoren::foundation
