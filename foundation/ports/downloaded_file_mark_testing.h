// downloadedMarkOf: what markAsDownloadedFromInternet left on a file, for tests: on Linux the origin kept in
// its "user.xdg.origin.url" attribute; empty when the file carries no mark (or the system keeps none).
//
//   EXPECT_EQ(foundation::testing::downloadedMarkOf(staged), u"https://media.example"_s);
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#ifdef __linux__
#include <sys/xattr.h>
#endif

namespace halvoren::foundation::testing {

inline QString downloadedMarkOf([[maybe_unused]] const QString& path) {
#ifdef __linux__
  const QByteArray file = QFile::encodeName(path);
  char value[512];
  const ssize_t size = ::getxattr(file.constData(), "user.xdg.origin.url", value, sizeof(value));
  if (size <= 0) return {};
  return QString::fromUtf8(value, qsizetype(size));
#else
  return {};
#endif
}

}  // namespace halvoren::foundation::testing
