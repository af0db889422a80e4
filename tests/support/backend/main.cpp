// halvoren-test-backend --port N --seed demo
//
// Runs the local test backend until killed: the REST server on 127.0.0.1:N (0 picks a free port) and the
// realtime server on a free port, serving the committed test certificate.

#include "foundation/async/clock.h"
#include "foundation/async/microtask_queue.h"
#include "tests/support/test_backend.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  halvoren::foundation::MicrotaskQueue microtasks;
  QCoreApplication::setApplicationName(QStringLiteral("halvoren-test-backend"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("The local test backend for Halvoren."));
  parser.addHelpOption();
  const QCommandLineOption portOption(QStringLiteral("port"),
                                      QStringLiteral("REST port on 127.0.0.1 (0: a free one)."),
                                      QStringLiteral("N"), QStringLiteral("0"));
  const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Data set to load (demo)."),
                                      QStringLiteral("name"), QStringLiteral("demo"));
  parser.addOption(portOption);
  parser.addOption(seedOption);
  parser.process(app);

  bool isNumber = false;
  const uint port = parser.value(portOption).toUInt(&isNumber);
  if (!isNumber || port > 65535) {
    std::fprintf(stderr, "invalid --port: %s\n", qPrintable(parser.value(portOption)));
    return 2;
  }

  halvoren::foundation::SystemClock clock;
  halvoren::testing::TestBackend backend(clock);
  if (!backend.seed(parser.value(seedOption))) {
    std::fprintf(stderr, "unknown --seed: %s\n", qPrintable(parser.value(seedOption)));
    return 2;
  }
  if (!backend.start(static_cast<quint16>(port))) {
    std::fprintf(stderr, "cannot listen on 127.0.0.1:%u\n", port);
    return 1;
  }
  std::printf("listening on %s\n", qPrintable(backend.baseUrl()));
  std::printf("realtime on %s\n", qPrintable(backend.realtime().url()));
  std::fflush(stdout);
  return QCoreApplication::exec();
}
