// LocalSocketLinkIntake: the desktop's link intake. The launch link is the first http or https link among
// the command-line arguments; later links come from later starts of the program, which find this one over a
// channel of the current user, hand over their own links and exit (one running client per user).
//
//   LocalSocketLinkIntake intake(LocalSocketLinkIntake::defaultChannelName(), app.arguments());
//   if (intake.start() == LocalSocketLinkIntake::Role::forwarded) return 0;   // the running client has it
//
// start() is probe() and then listen(); a start that has work to begin as soon as it knows it is the running
// client calls the two itself:
//
//   if (intake.probe() == LocalSocketLinkIntake::Role::forwarded) return 0;
//   beginWork();
//   intake.listen();
//
// Who is the running client is settled by an atomic claim (UserChannel): of two starts at the same moment one
// takes it and the other hands its links over as soon as the first listens (waiting up to `forwardWait`).
// The channel lives in a place only the user can reach, and a start hands its links only to a channel that
// is the user's own (the socket file's owner and mode, the owner of the process at the other end); anything
// else at that place is ignored and the start goes on as a client of its own. The channel reads at most a
// few kilobytes per connection and passes on only http and https links, so another program cannot feed it
// file: or custom-scheme URLs. Links handed over before anyone listens to laterLinks() wait for the first
// listener. UI thread only (probe() may run on any one thread). Made once by main and kept for the process
// (it holds the claim); listeners of laterLinks() that outlive it simply hear nothing more.
#pragma once

#include "foundation/ports/link_intake.h"
#include "foundation/ports/user_channel.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <chrono>
#include <memory>
#include <optional>

QT_BEGIN_NAMESPACE
class QLocalServer;
class QLocalSocket;
QT_END_NAMESPACE

namespace halvoren::foundation {

class Clock;

struct LinkChannelOptions {
  // The private folder of the channel; empty: UserChannel::defaultDirectory().
  QString directory;
  // How long a start that finds the claim taken waits for the running client's channel to answer.
  std::chrono::milliseconds forwardWait{10000};
  // Tests: the user a channel must belong to (UserChannel); unset, this process's user.
  std::optional<unsigned> trustedUser;
  // The clock of that wait and of the pauses between its tries (it must outlive the intake); none: the
  // system's.
  Clock* clock = nullptr;
  // A claim this process already holds (UserChannel::handOverClaim()), which the intake takes over: it is
  // then the running client, and probe() answers primary at once.
  std::optional<qintptr> heldClaim;
};

class LocalSocketLinkIntake final : public LinkIntake {
 public:
  enum class Role { primary, forwarded };

  // `arguments` as QCoreApplication::arguments() gives them (the program first).
  LocalSocketLinkIntake(QString channelName, QStringList arguments, LinkChannelOptions options = {});
  ~LocalSocketLinkIntake() override;

  // Hands this start's links to a running client (forwarded), or starts listening for later starts (primary).
  Role start();
  // Hands this start's links to the running client of this user (forwarded); primary when this start takes
  // the claim, or when no channel of the user's own answers in time.
  Role probe();
  // Starts listening for later starts (after a primary probe() that took the claim; without it, nothing).
  void listen();

  QCoro::Task<std::optional<QUrl>> launchLink() override;
  // Links handed over while nothing listens (the running client listens on its channel long before the
  // part that opens links is there) wait for the first listener of laterLinks(), in the order they came.
  Stream<QUrl> laterLinks() override { return links_.stream(); }
  // How many handed-over links wait for a listener.
  int waitingLinks() const { return int(waiting_.size()); }

  // The channel's name; the folder (or on Windows the user's SID) keeps two users of one machine apart.
  static QString defaultChannelName();
  // The http and https links among the arguments after the program's own path, in order.
  static QList<QUrl> linksFromArguments(const QStringList& arguments);

 private:
  enum class Handover { sent, noAnswer, untrusted };
  Handover handOver();
  void accept(QLocalSocket* socket);
  void deliverLines(const QByteArray& payload);

  QList<QUrl> arguments_;
  std::chrono::milliseconds forwardWait_;
  std::unique_ptr<Clock> ownClock_;
  Clock* clock_;
  UserChannel channel_;
  std::unique_ptr<QLocalServer> server_;
  StreamController<QUrl> links_;
  QList<QUrl> waiting_;
};

}  // namespace halvoren::foundation
