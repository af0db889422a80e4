// halvoren-test-screen-reader: the listening screen reader as a program, for the end-to-end tests. Started on a
// client's private session bus (DBUS_SESSION_BUS_ADDRESS) before the client, it turns screen reading on and
// creates the file given with --heard-file once the applications started after that are heard; then it
// writes there what it hears (ScreenReaderListener) until it is ended or its parent (the client, which its
// starting shell became) ends.
//
//   halvoren-test-screen-reader --heard-file run/heard.txt [--sent-file run/sent.txt --queue-limit 50]
//
// --sent-file writes every event the applications sent there; --queue-limit reads as a full reader under a
// flood (see ScreenReaderListener).
#include "tests/support/screen_reader/screen_reader_listener.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>

#include <cstdio>

#include <signal.h>
#include <sys/prctl.h>

int main(int argc, char** argv) {
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  const QCommandLineOption heardFile(
      QStringLiteral("heard-file"), QStringLiteral("Where to write what was heard."), QStringLiteral("file"));
  const QCommandLineOption sentFile(QStringLiteral("sent-file"),
                                    QStringLiteral("Where to write every event sent."),
                                    QStringLiteral("file"));
  const QCommandLineOption queueLimit(QStringLiteral("queue-limit"),
                                      QStringLiteral("How many events may wait before all but the focus are "
                                                     "dropped (none when 0)."),
                                      QStringLiteral("count"), QStringLiteral("0"));
  parser.addOption(heardFile);
  parser.addOption(sentFile);
  parser.addOption(queueLimit);
  parser.process(app);
  if (!parser.isSet(heardFile)) {
    std::fputs("halvoren-test-screen-reader: --heard-file is needed\n", stderr);
    return 2;
  }
  ScreenReaderListener listener(
      {parser.value(heardFile), parser.value(sentFile), parser.value(queueLimit).toInt()});
  QString error;
  if (!listener.start(&error)) {
    std::fprintf(stderr, "halvoren-test-screen-reader: %s\n", qPrintable(error));
    return 1;
  }
  return QCoreApplication::exec();
}
