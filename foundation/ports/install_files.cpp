#include "foundation/ports/install_files.h"

#ifndef _WIN32

#include <QtCore/QProcess>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvoren::foundation {

namespace {

QString systemReason(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

[[noreturn]] void refuse(const QString& step, const QString& path, int code) {
  throw InstallFilesError(step + QStringLiteral(" ") + path + QStringLiteral(": ") + systemReason(code));
}

}  // namespace

InstallFiles::Created PosixInstallFiles::createPrivate(const QString& path) {
  Created created;
  const QByteArray native = QFile::encodeName(path);
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    created.systemError = errno;
    created.error = systemReason(created.systemError);
    return created;
  }
  // A file left by an earlier attempt keeps its old mode through O_CREAT: owner-only again until verified.
  if (::fchmod(fd, 0600) != 0) {
    created.systemError = errno;
    created.error = systemReason(created.systemError);
    ::close(fd);
    return created;
  }
  auto file = std::make_unique<QFile>(path);
  if (!file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
    created.error = file->errorString();
    ::close(fd);
    return created;
  }
  created.file = std::move(file);
  return created;
}

std::optional<unsigned> PosixInstallFiles::permissions(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
  return static_cast<unsigned>(info.st_mode) & 07777u;
}

void PosixInstallFiles::setPermissions(const QString& path, unsigned mode) {
  if (::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode)) != 0)
    refuse(QStringLiteral("chmod %1").arg(mode, 0, 8), path, errno);
}

void PosixInstallFiles::linkAs(const QString& existing, const QString& path) {
  if (::link(QFile::encodeName(existing).constData(), QFile::encodeName(path).constData()) != 0)
    refuse(QStringLiteral("link ") + existing + QStringLiteral(" as"), path, errno);
}

void PosixInstallFiles::copyAs(const QString& existing, const QString& path) {
  const int from = ::open(QFile::encodeName(existing).constData(), O_RDONLY | O_CLOEXEC);
  if (from < 0) refuse(QStringLiteral("open"), existing, errno);
  struct stat info {};
  if (::fstat(from, &info) != 0) {
    const int code = errno;
    ::close(from);
    refuse(QStringLiteral("stat"), existing, code);
  }
  const int to =
      ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (to < 0) {
    const int code = errno;
    ::close(from);
    refuse(QStringLiteral("create"), path, code);
  }
  const auto fail = [&](const QString& step, const QString& which, int code) {
    ::close(from);
    ::close(to);
    refuse(step, which, code);
  };
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) fail(QStringLiteral("read"), existing, errno);
    if (got == 0) break;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(to, buffer + done, static_cast<size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      // A write that takes nothing of what is left has no error to tell but a full disk.
      if (put <= 0) fail(QStringLiteral("write"), path, put < 0 ? errno : ENOSPC);
      done += put;
    }
  }
  if (::fchmod(to, info.st_mode & 07777) != 0) fail(QStringLiteral("chmod"), path, errno);
  if (::fsync(to) != 0) fail(QStringLiteral("fsync"), path, errno);
  ::close(from);
  if (::close(to) != 0) refuse(QStringLiteral("close"), path, errno);
}

void PosixInstallFiles::renameOver(const QString& from, const QString& to) {
  if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
    refuse(QStringLiteral("rename ") + from + QStringLiteral(" to"), to, errno);
}

void PosixInstallFiles::syncToDisk(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) refuse(QStringLiteral("open"), path, errno);
  const int synced = ::fsync(fd);
  const int code = errno;
  ::close(fd);
  if (synced != 0) refuse(QStringLiteral("fsync"), path, code);
}

bool PosixInstallFiles::startDetached(const QString& program, const QStringList& arguments,
                                      const QProcessEnvironment& environment,
                                      const QString& workingDirectory) {
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(workingDirectory);
  return process.startDetached();
}

}  // namespace halvoren::foundation

#endif
