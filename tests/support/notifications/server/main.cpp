// halvoren-test-notification-server: the recording notification service as a program, for the end-to-end
// tests: it takes org.freedesktop.Notifications on the session bus (DBUS_SESSION_BUS_ADDRESS), writes that
// bus's address to the file given with --address-file once it is ready (the test then reaches it with
// RecorderControl), and runs until it is ended or its parent (the client, which its starting shell became) ends.
//
//   halvoren-test-notification-server --address-file run/notifications-bus [--capabilities actions,body]
#include "tests/support/notifications/recording_notification_server.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>

#include <cstdio>

#include <signal.h>
#include <sys/prctl.h>

int main(int argc, char** argv) {
  // It goes with the client it was started for: the shell that started both became the client.
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  const QCommandLineOption addressFile(QStringLiteral("address-file"),
                                       QStringLiteral("Where to write the bus's address."),
                                       QStringLiteral("file"));
  const QCommandLineOption capabilities(QStringLiteral("capabilities"),
                                        QStringLiteral("What the service offers."), QStringLiteral("list"),
                                        QStringLiteral("actions,body"));
  parser.addOptions({addressFile, capabilities});
  parser.process(app);

  halvoren::testing::RecordingNotificationServer server(
      parser.value(capabilities).split(QLatin1Char(','), Qt::SkipEmptyParts));
  if (!server.start(QDBusConnection::sessionBus())) {
    std::fputs("halvoren-test-notification-server: the session bus refused the service\n", stderr);
    return 1;
  }
  if (parser.isSet(addressFile)) {
    // Written whole or not at all: the reader waits for the file to appear.
    QSaveFile file(parser.value(addressFile));
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(qgetenv("DBUS_SESSION_BUS_ADDRESS"));
    if (!file.commit()) return 1;
  }
  return QCoreApplication::exec();
}
