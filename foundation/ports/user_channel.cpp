#include "foundation/ports/user_channel.h"

#include "foundation/files/private_files.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

#ifdef _WIN32
#include "foundation/ports/user_channel_win32.h"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace halvoren::foundation {

using namespace Qt::StringLiterals;

#ifndef _WIN32
namespace {

// Whether `path` is a folder (not a link) of `user` that nobody else may enter.
bool isPrivateFolderOf(const QByteArray& path, uid_t user) {
  struct stat st {};
  return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == user &&
         (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

}  // namespace
#endif

UserChannel::UserChannel(QString directory, QString name, std::optional<unsigned> trustedUser)
    : directory_(std::move(directory)), name_(std::move(name)) {
#ifdef _WIN32
  (void)trustedUser;
  if (directory_.isEmpty() || !QDir().mkpath(directory_)) problem_ = u"no folder for the lock file"_s;
  if (win32::CurrentUserSid().empty()) problem_ = u"the user's SID cannot be read"_s;
#else
  trustedUser_ = trustedUser.value_or(::geteuid());
  problem_ = makePrivateFolder(directory_);
#endif
}

UserChannel::~UserChannel() {
#ifdef _WIN32
  win32::ReleaseHandle(pipeClient_);
  win32::ReleaseHandle(pipeServer_);
  win32::ReleaseHandle(lockHandle_);
#else
  if (lockFd_ >= 0) ::close(lockFd_);
#endif
}

QString UserChannel::linkChannelName() { return u"halvoren-links"_s; }

QString UserChannel::defaultDirectory() {
#ifdef _WIN32
  return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
#else
  // The runtime folder is made for this (private, on a memory file system, emptied at log-out), but only one
  // that is really the user's own will do.
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && runtime.startsWith('/') && isPrivateFolderOf(runtime, ::geteuid())) {
    return QFile::decodeName(runtime) + u"/halvoren"_s;
  }
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  return data.isEmpty() ? QString() : data + u"/run"_s;
#endif
}

bool UserChannel::claim() {
  if (claimed()) return true;
  if (!usable()) return false;
  const QString lockPath = directory_ + u"/"_s + name_ + u".lock"_s;
#ifdef _WIN32
  lockHandle_ = win32::LockFileExclusively(QDir::toNativeSeparators(lockPath).toStdWString());
#else
  const int fd =
      ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  lockFd_ = fd;
#endif
  return claimed();
}

bool UserChannel::claimed() const {
#ifdef _WIN32
  return lockHandle_ != nullptr;
#else
  return lockFd_ >= 0;
#endif
}

qintptr UserChannel::handOverClaim() {
#ifdef _WIN32
  void* handle = lockHandle_;
  lockHandle_ = nullptr;
  return handle != nullptr ? reinterpret_cast<qintptr>(handle) : -1;
#else
  const int fd = lockFd_;
  lockFd_ = -1;
  return fd;
#endif
}

bool UserChannel::adoptClaim(qintptr claim) {
  if (claimed() || claim < 0) return claimed();
#ifdef _WIN32
  lockHandle_ = reinterpret_cast<void*>(claim);
#else
  // Locking through the descriptor again confirms the lock it holds; a lock held through another open of the
  // file refuses it.
  const int fd = static_cast<int>(claim);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
  lockFd_ = fd;
#endif
  return claimed();
}

QString UserChannel::serverName() const {
#ifdef _WIN32
  return name_ + u"-"_s + QString::fromStdWString(win32::CurrentUserSid());
#else
  return directory_ + u"/"_s + name_;
#endif
}

bool UserChannel::prepareListen() {
  if (!claimed()) return false;
#ifdef _WIN32
  if (pipeServer_ != nullptr) return true;
  const win32::PipeClaim pipe = win32::ClaimPipeName(L"\\\\.\\pipe\\" + serverName().toStdWString());
  pipeServer_ = pipe.server;
  pipeClient_ = pipe.client;
  return pipeServer_ != nullptr;
#else
  // Whatever is at the socket's place is a leftover: the claim says no client of this user runs, and the
  // folder is the user's alone.
  const QByteArray path = QFile::encodeName(serverName());
  return ::unlink(path.constData()) == 0 || errno == ENOENT;
#endif
}

UserChannel::Endpoint UserChannel::endpoint() const {
  if (!usable()) return Endpoint::untrusted;
#ifdef _WIN32
  return Endpoint::trusted;
#else
  struct stat st {};
  if (::lstat(QFile::encodeName(serverName()).constData(), &st) != 0) {
    return errno == ENOENT ? Endpoint::absent : Endpoint::untrusted;
  }
  const bool own =
      S_ISSOCK(st.st_mode) && st.st_uid == trustedUser_ && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
  return own ? Endpoint::trusted : Endpoint::untrusted;
#endif
}

bool UserChannel::peerIsTrusted(qintptr descriptor) const {
#ifdef _WIN32
  return win32::PipeServerIsCurrentUser(reinterpret_cast<void*>(descriptor));
#else
  struct ucred peer {};
  socklen_t size = sizeof(peer);
  if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
  return size == sizeof(peer) && peer.uid == trustedUser_;
#endif
}

}  // namespace halvoren::foundation
