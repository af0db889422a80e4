#include "app/core/platform/dialog_folders.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

namespace halvoren {

namespace {

QString existingElseHome(QStandardPaths::StandardLocation location) {
  const QString folder = QStandardPaths::writableLocation(location);
  if (!folder.isEmpty() && QDir(folder).exists()) return folder;
  return QDir::homePath();
}

}  // namespace

QString pictureFolder() { return existingElseHome(QStandardPaths::PicturesLocation); }

QString downloadsFolder() { return existingElseHome(QStandardPaths::DownloadLocation); }

}  // namespace halvoren
