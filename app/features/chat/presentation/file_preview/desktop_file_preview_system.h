// DesktopFilePreviewSystem: the file preview's FilePreviewSystem on the desktop: Qt's save dialog, the
// system's default application for a document, and, where the desktop has no share menu, the file put on the
// clipboard (what sharing one file means there). Copies made under a file's own name go into folders under
// the system temporary directory and are removed by removeTemporaryCopies (and with the object).
//
//   auto system = std::make_shared<DesktopFilePreviewSystem>(screen, clipboard,
//   dirs->systemTemporaryDirectory());
//   auto system = desktopFilePreviewSystemFor(screen, container);   // the container's clipboard, the temp dir
//
// UI thread only.
#pragma once

#include "app/features/chat/presentation/file_preview/file_preview_system.h"

#include "foundation/di/provider_container.h"
#include "foundation/ports/clipboard.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren {

class DesktopFilePreviewSystem final : public FilePreviewSystem {
 public:
  DesktopFilePreviewSystem(QWidget* dialogParent, std::shared_ptr<foundation::Clipboard> clipboard,
                           QString temporaryDirectory);
  ~DesktopFilePreviewSystem() override;

  QCoro::Task<std::optional<QString>> chooseSaveLocation(QString suggestedName) override;
  void copyTo(const QString& from, const QString& to) override;
  QString copyUnderName(const QString& path, const QString& displayName) override;
  QCoro::Task<foundation::ShareOutcome> shareFile(QString path, std::optional<QRect> anchor) override;
  bool openLocalFile(const QString& path) override;
  void removeTemporaryCopies() override;

 private:
  QPointer<QWidget> dialogParent_;
  std::shared_ptr<foundation::Clipboard> clipboard_;
  QString temporaryDirectory_;
  QStringList copies_;  // the folders made for copies
};

// The system of a screen of `container`: the container's clipboard (none when it has none, and then a share
// fails as a menu that cannot open), copies under the system temporary directory.
std::shared_ptr<DesktopFilePreviewSystem> desktopFilePreviewSystemFor(
    QWidget* dialogParent, foundation::ProviderContainer& container);

}  // namespace halvoren
