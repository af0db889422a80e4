// QtClipboard: the Clipboard port over QGuiApplication::clipboard(). Images are read in the encoded form the
// source application offered when it offered one (PNG, JPEG, GIF, WebP), otherwise as PNG encoded here.
// UI thread only.
#pragma once

#include "foundation/ports/clipboard.h"

namespace halvoren::foundation {

class QtClipboard final : public Clipboard {
 public:
  QCoro::Task<std::optional<QString>> readText() override;
  QCoro::Task<> writeText(QString text) override;
  QCoro::Task<QStringList> readFilePaths() override;
  QCoro::Task<std::optional<QByteArray>> readImageBytes() override;
  QCoro::Task<bool> writeFiles(QStringList paths) override;
  QCoro::Task<> writeImage(QByteArray encoded) override;
};

}  // namespace halvoren::foundation
