#include "app/features/chat/presentation/file_preview/desktop_file_preview_system.h"

#include "foundation/ports/desktop_open.h"

#include "app/core/platform/dialog_folders.h"
#include "app/core/platform/platform_providers.h"

#include "foundation/async/error.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtWidgets/QFileDialog>

#ifdef _WIN32
#include "foundation/ports/downloaded_file_win32.h"
#endif

namespace halvoren {

namespace {

// The system's own judgement of the file's type, asked on top of the preview's list: false when it counts
// the type as dangerous to open. Only Windows keeps such a list.
bool systemCallsTypeSafe([[maybe_unused]] const QString& path) {
#ifdef _WIN32
  const QString suffix = QFileInfo(path).suffix();
  const QString dotted = QStringLiteral(".") + suffix;
  return !suffix.isEmpty() && !foundation::win32::TypeIsDangerous(dotted.toStdWString());
#else
  return true;
#endif
}

}  // namespace

DesktopFilePreviewSystem::DesktopFilePreviewSystem(QWidget* dialogParent,
                                                   std::shared_ptr<const ReceivedFileDoor> door)
    : dialogParent_(dialogParent), door_(std::move(door)) {}

QCoro::Task<std::optional<QString>> DesktopFilePreviewSystem::chooseSaveLocation(QString suggestedName) {
  const QString chosen =
      QFileDialog::getSaveFileName(dialogParent_, QString(), QDir(downloadsFolder()).filePath(suggestedName));
  if (chosen.isEmpty()) co_return std::nullopt;
  co_return chosen;
}

QCoro::Task<foundation::ShareOutcome> DesktopFilePreviewSystem::shareFile(QString path,
                                                                          std::optional<QRect>) {
  if (!door_) throw Error(QStringLiteral("no clipboard"));
  auto door = door_;
  QStringList staged;
  staged.append(path);
  const bool written = co_await door->writeStagedToClipboard(std::move(staged));
  if (!written) throw Error(QStringLiteral("the clipboard refused the file"));
  co_return foundation::ShareOutcome::copied;
}

bool DesktopFilePreviewSystem::openLocalFile(const QString& path) {
  if (!systemCallsTypeSafe(path)) return false;
  return foundation::openOnDesktop(QUrl::fromLocalFile(path));
}

std::shared_ptr<const ReceivedFileDoor> receivedFileDoorFor(foundation::ProviderContainer& container) {
  std::shared_ptr<const ClipboardMediaAccess> staging;
  try {
    staging = container.read(clipboardMediaAccessProvider);
  } catch (...) {
    staging = nullptr;  // then nothing is staged, and every hand-over fails as a menu that cannot open
  }
  return std::make_shared<const ReceivedFileDoor>(std::move(staging));
}

std::shared_ptr<DesktopFilePreviewSystem> desktopFilePreviewSystemFor(
    QWidget* dialogParent, foundation::ProviderContainer& container) {
  return std::make_shared<DesktopFilePreviewSystem>(dialogParent, receivedFileDoorFor(container));
}

}  // namespace halvoren
