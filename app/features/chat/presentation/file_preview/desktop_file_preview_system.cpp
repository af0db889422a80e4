#include "app/features/chat/presentation/file_preview/desktop_file_preview_system.h"

#include "app/core/platform/platform_providers.h"
#include "app/features/chat/domain/chat_message_file_name.h"

#include "foundation/async/error.h"
#include "foundation/ports/downloaded_file_mark.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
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
                                                   std::shared_ptr<foundation::Clipboard> clipboard,
                                                   QString temporaryDirectory)
    : dialogParent_(dialogParent),
      clipboard_(std::move(clipboard)),
      temporaryDirectory_(std::move(temporaryDirectory)) {}

DesktopFilePreviewSystem::~DesktopFilePreviewSystem() { removeTemporaryCopies(); }

QCoro::Task<std::optional<QString>> DesktopFilePreviewSystem::chooseSaveLocation(QString suggestedName) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  if (folder.isEmpty()) folder = QDir::homePath();
  const QString chosen =
      QFileDialog::getSaveFileName(dialogParent_, QString(), QDir(folder).filePath(suggestedName));
  if (chosen.isEmpty()) co_return std::nullopt;
  co_return chosen;
}

void DesktopFilePreviewSystem::copyTo(const QString& from, const QString& to) {
  if (QFileInfo(from).absoluteFilePath() == QFileInfo(to).absoluteFilePath()) return;
  if (QFileInfo::exists(to) && !QFile::remove(to))
    throw Error(QStringLiteral("the old file cannot be replaced"));
  if (!QFile::copy(from, to)) throw Error(QStringLiteral("the file cannot be copied"));
  foundation::markAsDownloadedFromInternet(to);
}

QString DesktopFilePreviewSystem::copyUnderName(const QString& path, const QString& displayName) {
  const QString copy = fileUnderOriginalName(path, displayName, temporaryDirectory_);
  if (copy != path) copies_.append(QFileInfo(copy).absolutePath());
  return copy;
}

QCoro::Task<foundation::ShareOutcome> DesktopFilePreviewSystem::shareFile(QString path,
                                                                          std::optional<QRect>) {
  if (!clipboard_) throw Error(QStringLiteral("no clipboard"));
  const QStringList paths{path};
  const bool written = co_await clipboard_->writeFiles(paths);
  if (!written) throw Error(QStringLiteral("the clipboard refused the file"));
  co_return foundation::ShareOutcome::copied;
}

bool DesktopFilePreviewSystem::openLocalFile(const QString& path) {
  if (!systemCallsTypeSafe(path)) return false;
  foundation::markAsDownloadedFromInternet(path);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void DesktopFilePreviewSystem::removeTemporaryCopies() {
  const QString root = QDir(temporaryDirectory_).absolutePath();
  for (const QString& folder : std::as_const(copies_)) {
    // Only the folders fileUnderOriginalName made under the temporary directory are ever removed.
    const QFileInfo info(folder);
    if (info.absolutePath() != root || !info.fileName().startsWith(QStringLiteral("halvoren_share")))
      continue;
    QDir(folder).removeRecursively();
  }
  copies_.clear();
}

std::shared_ptr<DesktopFilePreviewSystem> desktopFilePreviewSystemFor(
    QWidget* dialogParent, foundation::ProviderContainer& container) {
  std::shared_ptr<foundation::Clipboard> clipboard;
  try {
    clipboard = container.read(clipboardProvider);
  } catch (...) {
    clipboard = nullptr;
  }
  return std::make_shared<DesktopFilePreviewSystem>(dialogParent, std::move(clipboard), QDir::tempPath());
}

}  // namespace halvoren
