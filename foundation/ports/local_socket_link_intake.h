// LocalSocketLinkIntake: the desktop's link intake. The launch link is the first http or https link among
// the command-line arguments; later links come from later starts of the program, which find this one over a
// local socket, hand over their own links and exit (one running client per user).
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
// The channel only accepts connections of the same user (QLocalServer::UserAccessOption), reads at most a
// few kilobytes per connection and passes on only http and https links, so another program cannot feed it
// file: or custom-scheme URLs. start() blocks for at most half a second (it runs before the window opens).
// UI thread only. Made once by main and kept for the process; listeners of laterLinks() that outlive it
// simply hear nothing more.
#pragma once

#include "foundation/ports/link_intake.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

QT_BEGIN_NAMESPACE
class QLocalServer;
class QLocalSocket;
QT_END_NAMESPACE

namespace halvoren::foundation {

class LocalSocketLinkIntake final : public LinkIntake {
 public:
  enum class Role { primary, forwarded };

  // `arguments` as QCoreApplication::arguments() gives them (the program first).
  LocalSocketLinkIntake(QString channelName, QStringList arguments);
  ~LocalSocketLinkIntake() override;

  // Hands this start's links to a running client (forwarded), or starts listening for later starts (primary).
  Role start();
  // Hands this start's links to a running client (forwarded); primary when none answers.
  Role probe();
  // Starts listening for later starts (after a primary probe()).
  void listen();

  QCoro::Task<std::optional<QUrl>> launchLink() override;
  Stream<QUrl> laterLinks() override { return links_.stream(); }

  // A channel name of the current user, so that two users of one machine do not meet.
  static QString defaultChannelName();
  // The http and https links among the arguments after the program's own path, in order.
  static QList<QUrl> linksFromArguments(const QStringList& arguments);

 private:
  void accept(QLocalSocket* socket);
  void deliverLines(const QByteArray& payload);

  QString channelName_;
  QList<QUrl> arguments_;
  std::unique_ptr<QLocalServer> server_;
  StreamController<QUrl> links_;
};

}  // namespace halvoren::foundation
