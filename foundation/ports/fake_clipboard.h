// FakeClipboard: an in-memory Clipboard for tests, with switches for a refusing or slow platform.
//
//   auto clipboard = std::make_shared<FakeClipboard>();
//   clipboard->filePaths = {u"/tmp/a.png"_s};
//   clipboard->unavailable = true;          // every operation fails with ClipboardUnavailableError
//
// UI thread only.
#pragma once

#include "foundation/async/clock.h"
#include "foundation/ports/clipboard.h"

namespace halvoren::foundation {

class FakeClipboard final : public Clipboard {
 public:
  std::optional<QString> text;
  QStringList filePaths;
  std::optional<QByteArray> image;
  bool unavailable = false;
  bool acceptFiles = true;
  // When set, reads and writes wait this long on `clock` first.
  Clock* clock = nullptr;
  Duration latency{0};
  int readCount = 0;
  int imageReadCount = 0;
  int writeCount = 0;

  QCoro::Task<std::optional<QString>> readText() override {
    co_await wait();
    ++readCount;
    // A copy: g++ 12 moves a member named in co_return, which would empty the clipboard after one read.
    std::optional<QString> current = text;
    co_return current;
  }
  QCoro::Task<> writeText(QString value) override {
    co_await wait();
    ++writeCount;
    text = value;
  }
  QCoro::Task<QStringList> readFilePaths() override {
    co_await wait();
    ++readCount;
    co_return QStringList(filePaths);
  }
  QCoro::Task<std::optional<QByteArray>> readImageBytes() override {
    co_await wait();
    ++imageReadCount;
    co_return std::optional<QByteArray>(image);
  }
  QCoro::Task<bool> writeFiles(QStringList paths) override {
    co_await wait();
    ++writeCount;
    if (acceptFiles) filePaths = paths;
    co_return acceptFiles;
  }
  QCoro::Task<> writeImage(QByteArray encoded) override {
    co_await wait();
    ++writeCount;
    image = encoded;
  }

 private:
  QCoro::Task<> wait() {
    if (clock && latency > Duration{0}) co_await clock->delay(latency);
    if (unavailable) throw ClipboardUnavailableError(QStringLiteral("Clipboard unavailable"));
  }
};

}  // namespace halvoren::foundation
