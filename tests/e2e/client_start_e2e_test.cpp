// Starts the local test backend and the client `halvoren` on the offscreen platform, pointed at it, with a
// fresh home directory (no stored session), and follows the client's test trace (HALVOREN_TEST_TRACE): the
// splash screen first, then the signed-out landing, whose sign-in button leads to the phone entry of sign-in,
// of which a screenshot is saved.
//
// Real processes: the waits below are bounded by real time (there is no virtual clock across processes).

#include <gtest/gtest.h>

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

namespace {

constexpr int kStartUpLimitMs = 60000;

// Kills the process at the end of the test, whatever happened.
struct ProcessGuard {
  QProcess& process;
  ~ProcessGuard() {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
      process.kill();
      process.waitForFinished(3000);
    }
  }
};

QStringList traceLines(const QString& directory) {
  QFile file(QDir(directory).filePath(QStringLiteral("locations.txt")));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Waits until `done` holds for the trace, the client exits or the limit passes.
bool waitForTrace(const QString& directory, QProcess& client, const std::function<bool(const QStringList&)>& done) {
  QDeadlineTimer deadline(kStartUpLimitMs);
  while (!deadline.hasExpired()) {
    if (done(traceLines(directory))) return true;
    if (client.state() == QProcess::NotRunning) return done(traceLines(directory));
    client.waitForFinished(100);
  }
  return false;
}

TEST(ClientStartE2ETest, ShowsTheSplashThenThePhoneSignIn) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());

  QProcess backend;
  ProcessGuard backendGuard{backend};
  backend.start(QStringLiteral(HALVOREN_BACKEND_PATH),
                {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--seed"), QStringLiteral("demo")});
  ASSERT_TRUE(backend.waitForStarted(10000));
  QString restUrl;
  QString realtimeUrl;
  QDeadlineTimer ready(20000);
  QByteArray printed;
  while ((restUrl.isEmpty() || realtimeUrl.isEmpty()) && !ready.hasExpired()) {
    backend.waitForReadyRead(200);
    printed += backend.readAllStandardOutput();
    const QString text = QString::fromUtf8(printed);
    const auto rest = QRegularExpression(QStringLiteral("listening on (\\S+)")).match(text);
    const auto realtime = QRegularExpression(QStringLiteral("realtime on (\\S+)")).match(text);
    if (rest.hasMatch()) restUrl = rest.captured(1);
    if (realtime.hasMatch()) realtimeUrl = realtime.captured(1);
  }
  ASSERT_FALSE(restUrl.isEmpty()) << printed.constData();

  const QString trace = home.filePath(QStringLiteral("trace"));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("HOME"), home.path());
  env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
  env.insert(QStringLiteral("HALVOREN_API_BASE_URL"), restUrl);
  env.insert(QStringLiteral("HALVOREN_REALTIME_URL"), realtimeUrl);
  env.insert(QStringLiteral("HALVOREN_REALTIME_CA_FILE"), QStringLiteral(HALVOREN_TEST_CERT_PATH));
  env.insert(QStringLiteral("HALVOREN_LINK_CHANNEL"), QStringLiteral("halvoren-e2e-") + QFileInfo(home.path()).fileName());
  env.insert(QStringLiteral("HALVOREN_TEST_TRACE"), trace);
  env.insert(QStringLiteral("HALVOREN_TEST_CLICK"), QStringLiteral("/market=welcome-sign-in"));

  QProcess client;
  ProcessGuard clientGuard{client};
  client.setProcessEnvironment(env);
  client.setProcessChannelMode(QProcess::ForwardedChannels);
  client.start(QStringLiteral(HALVOREN_CLIENT_PATH), {});
  ASSERT_TRUE(client.waitForStarted(10000));

  const bool signIn = waitForTrace(trace, client, [](const QStringList& lines) {
    const qsizetype splash = lines.indexOf(QStringLiteral("location /splash"));
    const qsizetype phone = lines.indexOf(QStringLiteral("location /auth/phone"));
    if (splash < 0 || phone < splash) return false;
    for (qsizetype i = phone + 1; i < lines.size(); ++i) {
      if (lines[i].startsWith(QStringLiteral("screenshot ")) && lines[i].endsWith(QStringLiteral("_auth_phone.png"))) {
        return true;
      }
    }
    return false;
  });
  ASSERT_TRUE(signIn) << traceLines(trace).join(QLatin1Char('\n')).toStdString();

  QString screenshot;
  for (const QString& line : traceLines(trace)) {
    if (line.endsWith(QStringLiteral("_auth_phone.png"))) screenshot = line.mid(QStringLiteral("screenshot ").size());
  }
  EXPECT_GT(QFileInfo(screenshot).size(), 0);
  // Kept for a person to look at.
  const QString kept = QDir::current().filePath(QStringLiteral("halvoren_e2e_sign_in.png"));
  QFile::remove(kept);
  EXPECT_TRUE(QFile::copy(screenshot, kept));
}

}  // namespace
