// Clipboard: the system clipboard as the client uses it — text, an image as encoded bytes, a list of files.
//
//   QStringList files = co_await clipboard->readFilePaths();
//   std::optional<QByteArray> png = co_await clipboard->readImageBytes();
//   bool taken = co_await clipboard->writeFiles({u"/tmp/report.pdf"_s});
//
// A platform that refuses an operation, or lacks it, fails with ClipboardUnavailableError; callers treat that
// as "nothing there" (or "not written"). QtClipboard is the real one; FakeClipboard serves tests.
// UI thread only.
#pragma once

#include "foundation/async/error.h"

#include "foundation/async/task.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

#include <optional>

namespace halvoren::foundation {

class ClipboardUnavailableError : public Error {
 public:
  using Error::Error;
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual QCoro::Task<std::optional<QString>> readText() = 0;
  virtual QCoro::Task<> writeText(QString text) = 0;
  // Local file paths on the clipboard, in its order (empty when it holds none).
  virtual QCoro::Task<QStringList> readFilePaths() = 0;
  // The clipboard's image as encoded bytes (PNG, JPEG, GIF, WebP or BMP as the platform keeps it), or none.
  virtual QCoro::Task<std::optional<QByteArray>> readImageBytes() = 0;
  // True when the clipboard took the files.
  virtual QCoro::Task<bool> writeFiles(QStringList paths) = 0;
  virtual QCoro::Task<> writeImage(QByteArray encoded) = 0;
};

}  // namespace halvoren::foundation
