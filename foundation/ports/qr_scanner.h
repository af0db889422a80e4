// QrScanner: the camera's QR code reader as a screen uses it — whether the device has one, starting and
// stopping it, and the text of each capture.
//
//   Subscription s = scanner->detections().listen([this](const std::optional<QString>& raw) { handle(raw); });
//   co_await scanner->start();
//
// A desktop has no camera scanner: InertQrScanner says so, starts and stops at once and never detects
// anything, and the scanner screen shows its notice instead of a viewfinder. FakeQrScanner (fake_qr_scanner.h)
// hands texts to a screen in tests. UI thread only.
#pragma once

#include "foundation/reactive/stream.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren::foundation {

class QrScanner {
 public:
  virtual ~QrScanner() = default;
  // False where there is no camera scanner.
  virtual bool available() const = 0;
  // Failures of the camera are swallowed: a scanner that cannot run simply detects nothing.
  virtual QCoro::Task<> start() = 0;
  virtual QCoro::Task<> stop() = 0;
  // The raw text of the first code of each capture, or none for a capture that holds no code.
  virtual Stream<std::optional<QString>> detections() const = 0;
};

class InertQrScanner final : public QrScanner {
 public:
  bool available() const override { return false; }
  QCoro::Task<> start() override { co_return; }
  QCoro::Task<> stop() override { co_return; }
  Stream<std::optional<QString>> detections() const override { return never_.stream(); }

 private:
  StreamController<std::optional<QString>> never_;
};

}  // namespace halvoren::foundation
