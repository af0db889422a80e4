#include "foundation/files/private_files.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace halvoren::foundation {

using namespace Qt::StringLiterals;

unsigned processUserId() {
#ifdef Q_OS_UNIX
  return static_cast<unsigned>(::geteuid());
#else
  return 0;
#endif
}

QString makePrivateFolder(const QString& path, unsigned owner, FolderLinks links) {
  if (path.isEmpty()) return u"the platform has no folder for it"_s;
#ifdef Q_OS_UNIX
  const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  const QByteArray native = QFile::encodeName(clean);
  QDir().mkpath(QFileInfo(clean).absolutePath());
  // Made private at once: there is no moment in which another user could open it.
  if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return u"cannot make "_s + clean;
  struct stat st {};
  if (::lstat(native.constData(), &st) != 0) return u"cannot read "_s + clean;
  if (S_ISLNK(st.st_mode)) {
    if (links != FolderLinks::followedToOwnFolder) return clean + u" is a link"_s;
    // A link is only as trustworthy as whoever made it and what it leads to.
    if (st.st_uid != owner && st.st_uid != 0) return clean + u" is a link of another user"_s;
    if (::stat(native.constData(), &st) != 0) return clean + u" is a link to nothing"_s;
  }
  if (!S_ISDIR(st.st_mode)) return clean + u" is not a folder"_s;
  if (st.st_uid != owner) return clean + u" belongs to another user"_s;
  if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(native.constData(), 0700) != 0) {
    return u"cannot make "_s + clean + u" private"_s;
  }
  return {};
#else
  Q_UNUSED(owner);
  Q_UNUSED(links);
  return QDir().mkpath(path) ? QString() : u"cannot make "_s + path;
#endif
}

bool makeFilePrivate(const QString& path) {
#ifdef Q_OS_UNIX
  const QByteArray native = QFile::encodeName(path);
  struct stat st {};
  if (::lstat(native.constData(), &st) != 0) return errno == ENOENT;
  // A link is left alone: narrowing it would narrow whatever it points at.
  if (!S_ISREG(st.st_mode)) return false;
  if ((st.st_mode & 0777) == 0600) return true;
  return ::chmod(native.constData(), 0600) == 0;
#else
  Q_UNUSED(path);
  return true;
#endif
}

}  // namespace halvoren::foundation
