// FakeQrScanner: a QrScanner for tests — detect() delivers a scanned text (or a capture without a code) to
// the screen, and the starts and stops are counted.
//
//   auto scanner = std::make_shared<FakeQrScanner>();
//   scanner->detect(u"https://halvoren.app/anna#k=a.b.c"_s);   // reaches the listeners on a later turn
//
// UI thread only.
#pragma once

#include "foundation/ports/qr_scanner.h"

namespace halvoren::foundation {

class FakeQrScanner final : public QrScanner {
 public:
  bool cameraAvailable = false;
  int starts = 0;
  int stops = 0;

  void detect(std::optional<QString> raw) { detections_.add(std::move(raw)); }

  bool available() const override { return cameraAvailable; }
  QCoro::Task<> start() override {
    ++starts;
    co_return;
  }
  QCoro::Task<> stop() override {
    ++stops;
    co_return;
  }
  Stream<std::optional<QString>> detections() const override { return detections_.stream(); }

 private:
  StreamController<std::optional<QString>> detections_;
};

}  // namespace halvoren::foundation
