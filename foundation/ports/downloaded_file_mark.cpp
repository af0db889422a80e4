#include "foundation/ports/downloaded_file_mark.h"

#ifdef _WIN32
#include "foundation/ports/downloaded_file_win32.h"

#include <QtCore/QDir>
#elif defined(__linux__)
#include <QtCore/QFile>

#include <sys/xattr.h>
#endif

namespace halvoren::foundation {

QString downloadedFileOriginText(const QUrl& origin) {
  const QString scheme = origin.scheme().toLower();
  if (!origin.isValid() || origin.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
    return QStringLiteral("about:blank");
  return origin.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
      .toString(QUrl::FullyEncoded);
}

void markAsDownloadedFromInternet([[maybe_unused]] const QString& path, [[maybe_unused]] const QUrl& origin) {
#ifdef _WIN32
  win32::MarkAsFromInternet(QDir::toNativeSeparators(path).toStdWString());
#elif defined(__linux__)
  const QByteArray value = downloadedFileOriginText(origin).toUtf8();
  const QByteArray file = QFile::encodeName(path);
  // A file system without user attributes (some network mounts) keeps no mark: nothing else to do there.
  ::setxattr(file.constData(), kDownloadedOriginAttribute, value.constData(), size_t(value.size()), 0);
#endif
}

}  // namespace halvoren::foundation
