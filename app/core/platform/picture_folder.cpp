#include "app/core/platform/picture_folder.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

namespace halvoren {

QString pictureFolder() {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (!pictures.isEmpty() && QDir(pictures).exists()) return pictures;
  return QDir::homePath();
}

}  // namespace halvoren
