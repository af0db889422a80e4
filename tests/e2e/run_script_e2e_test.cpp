// scripts/run as a person uses it on an ordinary desktop session, whose XDG_RUNTIME_DIR both terminals share:
// the first run and a second one (--second) each show a client of their own on the one backend; a plain run
// beside them leaves the first one's backend alone; the backend stays while the second client is open after the
// first has quit, and stops once both have. Under Xvfb, without a keyring (the sign-in stays in memory), with
// the binaries of this build (RUN_BUILD=no builds nothing).
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <csignal>
#include <optional>

namespace {

// One scripts/run process with its output in a file, and the trace folder of the client it starts.
class ScriptRun {
 public:
  ScriptRun(const QString& folder, const QString& name) : trace_(folder + QStringLiteral("/trace-") + name) {
    output_ = folder + QStringLiteral("/run-") + name + QStringLiteral(".txt");
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setStandardOutputFile(output_);
  }
  ~ScriptRun() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(20000)) process_.kill();
    process_.waitForFinished(5000);
  }

  bool start(QProcessEnvironment env, const QStringList& arguments) {
    env.insert(QStringLiteral("HALVOREN_TEST_TRACE"), trace_);
    process_.setProcessEnvironment(env);
    process_.start(QStringLiteral("bash"), QStringList{QStringLiteral(HALVOREN_RUN_SCRIPT_PATH)} + arguments);
    return process_.waitForStarted(10000);
  }
  bool running() {
    process_.waitForFinished(0);  // takes note of an end that no event loop has seen yet
    return process_.state() != QProcess::NotRunning;
  }
  bool waitForExit(int limitMs) { return process_.waitForFinished(limitMs); }
  int exitCode() const { return process_.exitCode(); }
  QString output() const {
    QFile file(output_);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  std::string describe() const { return ("run output:\n" + output()).toStdString(); }

  // Waits until the client of this run has shown `location`; false when the limit passed or the run ended.
  bool waitForScreen(const QString& location, int limitMs = 120000) {
    QDeadlineTimer deadline(limitMs);
    while (!shown(location)) {
      if (deadline.hasExpired() || !running()) return false;
      process_.waitForFinished(100);
    }
    return true;
  }

  // The client this run started (a child of the script running this build's client); none when it has none.
  std::optional<qint64> clientProcess() const {
    const QString client = QFileInfo(QStringLiteral(HALVOREN_CLIENT_PATH)).canonicalFilePath();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
      bool number = false;
      const qint64 pid = entry.toLongLong(&number);
      if (!number) continue;
      QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
      if (!stat.open(QIODevice::ReadOnly)) continue;
      // "pid (name) state ppid …": the name may hold spaces, the fields after its closing parenthesis do not.
      const QByteArray line = stat.readAll();
      const QList<QByteArray> after = line.mid(line.lastIndexOf(')') + 2).split(' ');
      if (after.size() < 2 || after[1].toLongLong() != process_.processId()) continue;
      if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() == client) return pid;
    }
    return std::nullopt;
  }

 private:
  bool shown(const QString& location) const {
    QFile file(trace_ + QStringLiteral("/locations.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    const QString line = QStringLiteral("location ") + location;
    for (const QString& shown : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
      if (shown == line || shown.startsWith(line + QLatin1Char('?'))) return true;
    }
    return false;
  }

  QString trace_;
  QString output_;
  QProcess process_;
};

bool processGone(qint64 pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0; }

class RunScriptE2ETest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto reason = e2eSkipReason()) GTEST_SKIP() << *reason;
    ASSERT_TRUE(folder_.isValid());
    ASSERT_TRUE(display_.start()) << "Xvfb did not start";
    // A build folder holding this build's client and backend, where the runs keep their files.
    QDir folder(folder_.path());
    ASSERT_TRUE(folder.mkpath(QStringLiteral("build/runner/posix")));
    ASSERT_TRUE(folder.mkpath(QStringLiteral("build/tests/support/backend")));
    ASSERT_TRUE(QFile::link(QStringLiteral(HALVOREN_CLIENT_PATH),
                            buildFile(QStringLiteral("runner/posix/halvoren"))));
    ASSERT_TRUE(QFile::link(QStringLiteral(HALVOREN_BACKEND_PATH),
                            buildFile(QStringLiteral("tests/support/backend/halvoren-test-backend"))));
    // The session's runtime folder, private to the user as a desktop makes it; both terminals have it.
    ASSERT_TRUE(folder.mkpath(QStringLiteral("home/run")));
    QFile::setPermissions(folder.filePath(QStringLiteral("home/run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  QString buildFile(const QString& path) const {
    return QDir(folder_.path()).filePath(QStringLiteral("build/") + path);
  }

  // A terminal of the desktop session: its home, its runtime folder and display, no XDG data folders of its
  // own choosing and no session bus (so no keyring: the sign-in stays in memory).
  QProcessEnvironment terminal() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DISPLAY", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
          "HALVOREN_LINK_CHANNEL", "QT_QPA_PLATFORM"}) {
      env.remove(QString::fromLatin1(name));
    }
    const QDir folder(folder_.path());
    env.insert(QStringLiteral("HOME"), folder.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.filePath(QStringLiteral("home/run")));
    env.insert(QStringLiteral("DISPLAY"), display_.name());
    env.insert(QStringLiteral("BUILD_DIR"), folder.filePath(QStringLiteral("build")));
    env.insert(QStringLiteral("RUN_BUILD"), QStringLiteral("no"));
    env.insert(QStringLiteral("HALVOREN_RUN_KEYRING"), QStringLiteral("no"));
    return env;
  }

  QString backendFile() const {
    QFile file(buildFile(QStringLiteral("run-backend")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  std::optional<qint64> backendProcess() const {
    bool number = false;
    const qint64 pid = backendFile().split(QLatin1Char('\n')).value(2).toLongLong(&number);
    return number ? std::optional<qint64>(pid) : std::nullopt;
  }
  // Whether `scripts/run --backend help` reaches the run's backend and it answers.
  bool backendAnswers() {
    ScriptRun ask(folder_.path(), QStringLiteral("ask"));
    return ask.start(terminal(), {QStringLiteral("--backend"), QStringLiteral("help")}) &&
           ask.waitForExit(30000) && ask.exitCode() == 0;
  }

  QTemporaryDir folder_;
  VirtualDisplay display_;
};

TEST_F(RunScriptE2ETest, ASecondClientRunsBesideTheFirstAndKeepsTheBackendAfterTheFirstQuits) {
  ScriptRun first(folder_.path(), QStringLiteral("first"));
  ASSERT_TRUE(first.start(terminal(), {}));
  ASSERT_TRUE(first.waitForScreen(QStringLiteral("/market"))) << first.describe();
  const QString backend = backendFile();
  ASSERT_FALSE(backend.isEmpty()) << first.describe();

  // A plain run in another terminal: the first one's backend file, pipe and backend stay its own.
  ScriptRun again(folder_.path(), QStringLiteral("again"));
  ASSERT_TRUE(again.start(terminal(), {}));
  ASSERT_TRUE(again.waitForExit(60000)) << again.describe();
  EXPECT_NE(again.exitCode(), 0) << again.describe();
  EXPECT_TRUE(again.output().contains(QStringLiteral("--second"))) << again.describe();
  EXPECT_EQ(backendFile(), backend) << again.describe();
  EXPECT_TRUE(backendAnswers()) << "the first run's backend no longer answers after a second plain run";

  ScriptRun second(folder_.path(), QStringLiteral("second"));
  ASSERT_TRUE(second.start(terminal(), {QStringLiteral("--second")}));
  ASSERT_TRUE(second.waitForScreen(QStringLiteral("/market"))) << "the second client showed no window\n"
                                                               << second.describe();

  // The first client quits (as a log-out does); its run keeps the backend for the second one.
  const std::optional<qint64> firstClient = first.clientProcess();
  ASSERT_TRUE(firstClient.has_value()) << first.describe();
  ASSERT_EQ(::kill(static_cast<pid_t>(*firstClient), SIGTERM), 0);
  ASSERT_TRUE(eventually([&] { return processGone(*firstClient); }, 30000)) << first.describe();
  ASSERT_TRUE(eventually(
      [&] { return first.output().contains(QStringLiteral("the backend stays")) || !first.running(); },
      30000));
  EXPECT_TRUE(first.running()) << "the backend stopped with the first client\n" << first.describe();
  EXPECT_TRUE(backendAnswers()) << "the backend no longer answers the second client's run\n"
                                << first.describe();
  EXPECT_TRUE(second.running()) << second.describe();

  // Once the second client quits too, both runs end and the backend with them.
  const std::optional<qint64> backendPid = backendProcess();
  ASSERT_TRUE(backendPid.has_value()) << first.describe();
  const std::optional<qint64> secondClient = second.clientProcess();
  ASSERT_TRUE(secondClient.has_value()) << second.describe();
  ASSERT_EQ(::kill(static_cast<pid_t>(*secondClient), SIGTERM), 0);
  ASSERT_TRUE(second.waitForExit(30000)) << second.describe();
  EXPECT_EQ(second.exitCode(), 0) << second.describe();
  ASSERT_TRUE(first.waitForExit(30000)) << "the first run went on after both clients quit\n"
                                        << first.describe();
  EXPECT_EQ(first.exitCode(), 0) << first.describe();
  EXPECT_TRUE(eventually([&] { return processGone(*backendPid); }, 30000)) << "the backend outlived the run";
}

}  // namespace
