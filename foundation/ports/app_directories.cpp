#include "foundation/ports/app_directories.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

namespace halvoren::foundation {
namespace {

QString located(QStandardPaths::StandardLocation location, const char* what) {
  const QString path = QStandardPaths::writableLocation(location);
  if (path.isEmpty()) throw AppDirectoriesError(QStringLiteral("The platform has no ") + QLatin1String(what));
  return path;
}

}  // namespace

QString QtAppDirectories::applicationTemporaryDirectory() const {
  // The cache location is per application; the system temporary folder is shared by every program.
  return located(QStandardPaths::CacheLocation, "application temporary folder");
}

QString QtAppDirectories::applicationSupportDirectory() const {
  return located(QStandardPaths::AppDataLocation, "application support folder");
}

QString QtAppDirectories::downloadsDirectory() const {
  return located(QStandardPaths::DownloadLocation, "downloads folder");
}

QString QtAppDirectories::systemTemporaryDirectory() const { return QDir::tempPath(); }

QString FakeAppDirectories::systemTemporaryDirectory() const {
  const QString path = root_ + QStringLiteral("/system-tmp");
  QDir().mkpath(path);
  return path;
}

QString FakeAppDirectories::applicationTemporaryDirectory() const {
  if (temporaryUnavailable)
    throw AppDirectoriesError(QStringLiteral("The platform has no application temporary folder"));
  return root_ + QStringLiteral("/app-tmp");
}

}  // namespace halvoren::foundation
