// UserChannel: where the current user's single-instance channel lives, the atomic claim of being the running
// client, and the checks that a channel found there is really the user's own.
//
// Linux: a local socket in a folder only the user can enter — $XDG_RUNTIME_DIR/halvoren when the runtime
// folder is the user's own with mode 0700, otherwise the application's local data folder + "/run"; the folder
// is made with mode 0700 (tightened to it when it is the user's own) and refused when it belongs to someone
// else. The running client holds an exclusive lock (flock) on "<name>.lock" there for its whole life; the
// kernel drops it when the process ends, so a crash leaves no stale claim. A socket found there is trusted
// only when its file is a socket of the user's with no access for anyone else and the process at the other
// end runs as the user (SO_PEERCRED). Windows: the named pipe "<name>-<the user's SID>", its name claimed
// with the first-instance flag and an owner-only DACL before the server listens; the lock file is in the
// user's local application data; a pipe is trusted only when the process serving it runs as the user
// (user_channel_win32.h).
//
//   UserChannel channel(UserChannel::defaultDirectory(), u"halvoren-links"_s);
//   if (channel.claim()) {                                  // this process is the running client
//     channel.prepareListen();
//     server.listen(channel.serverName());
//   } else if (channel.endpoint() == UserChannel::Endpoint::trusted) {
//     socket.connectToServer(channel.serverName());
//     if (socket.waitForConnected() && channel.peerIsTrusted(socket.socketDescriptor())) …
//   }
//
// Not thread-safe; one object per claim, kept as long as the claim should last (destroying it releases it).
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren::foundation {

class UserChannel {
 public:
  enum class Endpoint { absent, trusted, untrusted };

  // `directory`: the private folder of the channel (made when missing). `trustedUser` (Linux user id) is the
  // user a socket file and its peer must belong to; unset, the process's own user. Tests set another one to
  // play a foreign listener.
  UserChannel(QString directory, QString name, std::optional<unsigned> trustedUser = std::nullopt);
  ~UserChannel();
  UserChannel(const UserChannel&) = delete;
  UserChannel& operator=(const UserChannel&) = delete;

  // The private folder of the current user's channels for this platform (see above).
  static QString defaultDirectory();
  // The name of the client's link channel (LocalSocketLinkIntake) where nothing names another.
  static QString linkChannelName();

  // Whether the folder could be made private; when not, nothing can be claimed or trusted (problem() says
  // why).
  bool usable() const { return problem_.isEmpty(); }
  QString problem() const { return problem_; }

  // Takes the claim without waiting; true while this object holds it (also when it already did).
  bool claim();
  bool claimed() const;
  // Gives the claim up without releasing it, for another UserChannel of this process to adopt: the executable
  // claims before it shows a window, and the application library's channel takes over (a second object of
  // one process could not claim the lock again). Returns the held lock (Linux: its descriptor), or -1.
  qintptr handOverClaim();
  // Takes over a claim given up by handOverClaim(); true when this object then holds it (false, and the lock
  // left alone, when another holds it).
  bool adoptClaim(qintptr claim);

  // The name to listen on and connect to (a socket path on Linux, a pipe name on Windows).
  QString serverName() const;
  // Clears the way for this process's server (a socket left by a crashed client; the pipe name's claim on
  // Windows). Only with the claim; false when the server must not listen.
  bool prepareListen();

  // What is at the channel's place now (Linux: the socket file's type, owner and mode). Windows answers
  // `trusted` and leaves the judgement to peerIsTrusted.
  Endpoint endpoint() const;
  // Whether the process at the other end of the connected socket (QLocalSocket::socketDescriptor()) runs as
  // the trusted user.
  bool peerIsTrusted(qintptr descriptor) const;

 private:
  QString directory_;
  QString name_;
  unsigned trustedUser_ = 0;
  QString problem_;
  int lockFd_ = -1;             // Linux
  void* lockHandle_ = nullptr;  // Windows
  void* pipeServer_ =
      nullptr;  // Windows: the claimed first instance of the pipe and this process's client end
  void* pipeClient_ = nullptr;
};

}  // namespace halvoren::foundation
