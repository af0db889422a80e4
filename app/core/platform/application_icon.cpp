#include "app/core/platform/application_icon.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtGui/QImageReader>
#include <QtGui/QPixmap>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initIconResource() { Q_INIT_RESOURCE(halvoren_app_icon); }

namespace halvoren {
namespace {
const QString kIconResource = QStringLiteral(":/halvoren/icons/app_icon.png");
const QString kIconFileName = QStringLiteral("app_icon.png");

void ensureIconResource() {
  static const bool registered = [] {
    initIconResource();
    return true;
  }();
  (void)registered;
}

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

QIcon applicationIcon() {
  ensureIconResource();
  // Read as the PNG it is: a reader left to detect the format would first load every image plugin (and the
  // libraries they need) to ask each whether it reads the file, before the first screen is drawn.
  QImageReader reader(kIconResource, "png");
  reader.setAutoDetectImageFormat(false);
  return QIcon(QPixmap::fromImage(reader.read()));
}

QString writeApplicationIconFile(const QString& directory) {
  if (directory.isEmpty() || !QDir().mkpath(directory)) return {};
  ensureIconResource();
  const QByteArray bytes = readAll(kIconResource);
  if (bytes.isEmpty()) return {};
  const QString path = QDir(directory).filePath(kIconFileName);
  if (readAll(path) == bytes) return path;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) return {};
  return path;
}

}  // namespace halvoren
