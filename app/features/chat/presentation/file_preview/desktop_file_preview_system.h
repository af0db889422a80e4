// DesktopFilePreviewSystem: the file preview's FilePreviewSystem on the desktop: Qt's save dialog, the
// system's default application for a document, and, where the desktop has no share menu, the file put on the
// clipboard (what sharing one file means there), as Copy file puts it there.
//
//   auto system = std::make_shared<DesktopFilePreviewSystem>(screen, door);
//   auto system = desktopFilePreviewSystemFor(screen, container);   // the container's clipboard folder
//
// It is handed staged copies only (ReceivedFileDoor::stage), which the quit and the sign-out remove. UI
// thread only.
#pragma once

#include "app/features/chat/application/received_files/received_file_door.h"
#include "app/features/chat/presentation/file_preview/file_preview_system.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren {

class DesktopFilePreviewSystem final : public FilePreviewSystem {
 public:
  DesktopFilePreviewSystem(QWidget* dialogParent, std::shared_ptr<const ReceivedFileDoor> door);

  QCoro::Task<std::optional<QString>> chooseSaveLocation(QString suggestedName) override;
  QCoro::Task<foundation::ShareOutcome> shareFile(QString path, std::optional<QRect> anchor) override;
  bool openLocalFile(const QString& path) override;

 private:
  QPointer<QWidget> dialogParent_;
  std::shared_ptr<const ReceivedFileDoor> door_;
};

// The door of a screen of `container`: its clipboard folder and clipboard.
std::shared_ptr<const ReceivedFileDoor> receivedFileDoorFor(foundation::ProviderContainer& container);

// The system of a screen of `container`, over receivedFileDoorFor(container).
std::shared_ptr<DesktopFilePreviewSystem> desktopFilePreviewSystemFor(
    QWidget* dialogParent, foundation::ProviderContainer& container);

}  // namespace halvoren
