#include "app/core/platform/dialog_folders.h"
#include "app/core/platform/platform_providers.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

namespace halvoren {

namespace {

class FileDialogImagePicker final : public foundation::ImagePicker {
 public:
  QCoro::Task<std::optional<QString>> pickImage() override {
    // A modal dialog of the system: the UI thread waits here as it does for any native file dialog.
    const QString path =
        QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), pictureFolder(),
                                     QStringLiteral("Images (*.png *.jpg *.jpeg *.webp *.bmp *.gif)"));
    if (path.isEmpty()) co_return std::nullopt;
    co_return std::optional<QString>(path);
  }
};

}  // namespace

std::shared_ptr<foundation::ImagePicker> makeFileDialogImagePicker() {
  return std::make_shared<FileDialogImagePicker>();
}

}  // namespace halvoren
