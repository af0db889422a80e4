#include "app/core/storage/media_cache/private_cache_directory.h"

#include "foundation/async/debug_print.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace halvoren {

bool ensurePrivateDirectory(const QString& path, uint ownerId) {
  if (path.isEmpty()) return false;
#ifdef Q_OS_UNIX
  const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  const QByteArray native = QFile::encodeName(clean);
  struct stat info {};
  if (::lstat(native.constData(), &info) != 0) {
    if (errno != ENOENT) return false;
    QDir().mkpath(QFileInfo(clean).absolutePath());
    // Made private at once: there is no moment in which another user could open it.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return false;
    if (::lstat(native.constData(), &info) != 0) return false;
  }
  // A link, a file, a folder of someone else or one that others may write into could hold anything by now.
  if (!S_ISDIR(info.st_mode) || info.st_uid != ownerId) return false;
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return false;
  if ((info.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0) return false;
  return true;
#else
  Q_UNUSED(ownerId);
  return QDir().mkpath(path);
#endif
}

QString choosePrivateCacheDirectory(const QString& preferred, const QString& fallbackParent, uint ownerId) {
  if (ensurePrivateDirectory(preferred, ownerId)) return preferred;
  foundation::debugPrint(QStringLiteral(
      "[MediaCache] the cache folder is not private to this user; a fresh one is used for this run"));
  // mkdtemp: a new folder (0700) under a name nobody could have guessed and made first.
  QTemporaryDir fresh(QDir(fallbackParent).filePath(QStringLiteral("halvoren-media-XXXXXX")));
  if (!fresh.isValid()) {
    foundation::debugPrint(
        QStringLiteral("[MediaCache] no private folder for the caches; running without them"));
    return {};
  }
  fresh.setAutoRemove(false);
  return fresh.path();
}

}  // namespace halvoren
