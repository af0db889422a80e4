// ImagePicker: lets the user choose one picture file for an avatar or a chat photo; ImageCropper then frames
// it. The desktop picker is the system's open-file dialog (app/core/platform); FakeImagePicker serves tests.
//
//   std::optional<QString> path = co_await picker->pickImage();      // none: the user cancelled
//   std::optional<CroppedFile> file = co_await cropper->crop(*path, {.aspectRatio = 1.0, .circle = true});
//
// UI thread only.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren::foundation {

class ImagePicker {
 public:
  virtual ~ImagePicker() = default;
  // The chosen file's path; none when the choice was cancelled.
  virtual QCoro::Task<std::optional<QString>> pickImage() = 0;
};

struct CropSettings {
  std::optional<double> aspectRatio;
  bool circle = false;
};

struct CroppedFile {
  QString path;
  bool operator==(const CroppedFile&) const = default;
};

class ImageCropper {
 public:
  virtual ~ImageCropper() = default;
  // The framed picture's file; none when the user gave up.
  virtual QCoro::Task<std::optional<CroppedFile>> crop(QString sourcePath, CropSettings settings) = 0;
};

// The desktop cropper: no cropping screen; the source file is taken as it is.
class PassthroughImageCropper final : public ImageCropper {
 public:
  QCoro::Task<std::optional<CroppedFile>> crop(QString sourcePath, CropSettings settings) override;
};

}  // namespace halvoren::foundation
