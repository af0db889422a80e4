// ctest-label: realtime (a real shell waits for a real process to end)
#ifndef _WIN32

#include "app/core/config/process_stat.h"
#include "app/core/update/self_update/abandoned_trial.h"
#include "app/core/update/self_update/linux_app_image_installer.h"
#include "foundation/async/fake_clock.h"
#include "foundation/async/worker_pool.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/ports/desktop_open.h"
#include "foundation/ports/fake_install_files.h"
#include "foundation/testing/run_async.h"
#include "tests/support/app_image/app_image_stand_in.h"

#include <gtest/gtest.h>

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <algorithm>
#include <csignal>

#include <signal.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

QByteArray bytesOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The new file starts only once the process that installed it has ended (so that it finds the
// single-instance claim free), with the desktop's handle of the notice that it is starting, and its path,
// however odd, is never read as shell text.
TEST(AppImageRelaunchTest, TheNewFileStartsOnceTheOldProcessHasEnded) {
  QTemporaryDir dir;
  const QString appImage = dir.filePath(u"Halvoren $(touch injected) 'v2'.AppImage"_s);
  const QString mark = dir.filePath(u"started"_s);
  {
    QFile file(appImage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Notes whether the process that started it was still there.
    file.write(
        "#!/bin/sh\n"
        "if kill -0 \"$HALVOREN_RELAUNCH_TEST_OLD\" 2>/dev/null; then echo old-running; else echo old-ended; "
        "fi "
        ">>\"$HALVOREN_RELAUNCH_TEST_MARK\"\n"
        "echo \"notice $HALVOREN_UPDATE_NOTICE\" >>\"$HALVOREN_RELAUNCH_TEST_MARK\"\n");
  }
  ASSERT_TRUE(QFile::setPermissions(
      appImage, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
  qputenv("HALVOREN_RELAUNCH_TEST_MARK", mark.toUtf8());

  // Stands for the client that installed the update and is now quitting: it ends a moment later.
  QProcess old;
  old.start(u"sleep"_s, {u"1"_s});
  ASSERT_TRUE(old.waitForStarted());
  qputenv("HALVOREN_RELAUNCH_TEST_OLD", QByteArray::number(old.processId()));
  int exits = 0;
  LinuxAppImageInstaller installer(
      nullptr, RunningAppImage{appImage, dir.filePath(u"mount"_s), {}},
      std::make_shared<foundation::PosixInstallFiles>(), [&] { ++exits; }, old.processId());
  ASSERT_TRUE(installer.relaunch(u"417"_s));
  EXPECT_EQ(exits, 1);
  // The mark is made before its line is written: the line is what tells that the new file ran.
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return bytesOf(mark).count('\n') == 2; }, 20s))
      << "the new file did not start after the old process ended";
  const QList<QByteArray> noted = bytesOf(mark).split('\n');
  EXPECT_EQ(noted[0], "old-ended") << "the new file started while the old process still ran";
  EXPECT_EQ(noted[1], "notice 417") << "the new file was not handed the notice's handle";
  EXPECT_FALSE(QFile::exists(dir.filePath(u"injected"_s))) << "the path was run as shell text";
  qunsetenv("HALVOREN_RELAUNCH_TEST_MARK");
  qunsetenv("HALVOREN_RELAUNCH_TEST_OLD");
}

// Whether the process runs (a process that ended and was not reaped yet does not).
bool runs(qint64 pid) {
  const QByteArray stat = bytesOf(u"/proc/%1/stat"_s.arg(pid));
  const qsizetype close = stat.lastIndexOf(')');
  return close > 0 && stat.size() > close + 2 && stat[close + 2] != 'Z';
}

// The stand-in processes' notes ("started <version> <pid>", "up <version> <pid>"), in order.
QList<QList<QByteArray>> notesIn(const QString& mark) {
  QList<QList<QByteArray>> notes;
  for (const QByteArray& line : bytesOf(mark).split('\n')) {
    const QList<QByteArray> words = line.split(' ');
    if (words.size() == 3) notes.append(words);
  }
  return notes;
}

// How the session that installed the release ends.
enum class Ending {
  restart,            // Restart: the starter runs the staged release
  quitAndStartAgain,  // a quit instead (Ctrl+Q, a log-out): the member starts the AppImage again, and Restart there
  starterKilled,  // Restart, and the starter is killed (an out-of-memory kill) while the release starts
};

const char* nameOf(Ending ending) {
  switch (ending) {
    case Ending::restart:
      return "through Restart";
    case Ending::quitAndStartAgain:
      return "the client quit after the install and the AppImage started again";
    case Ending::starterKilled:
      return "the starter killed during its wait";
  }
  return "";
}

// The processes whose command line holds `word` (the starter's holds the staged release's path).
QList<qint64> processesWith(const QByteArray& word) {
  QList<qint64> pids;
  for (const QString& entry : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
    bool isPid = false;
    const qint64 pid = entry.toLongLong(&isPid);
    if (isPid && runs(pid) && bytesOf(u"/proc/%1/cmdline"_s.arg(pid)).contains(word)) pids.append(pid);
  }
  return pids;
}

// A process that has ended by the time the starter looks: the client that installed the update, quitting.
qint64 anEndedProcess() {
  QProcess ended;
  ended.start(u"true"_s, {});
  ended.waitForStarted();
  const qint64 pid = ended.processId();  // none once it has finished
  ended.waitForFinished();
  return pid;
}

// Every shape a release can fail to start in, through the real starter script and the real shell, however the
// session that installed it ends: the AppImage's name holds the old client in every row but the one whose
// release came up (said so as the client's first screen does, by moving itself into the AppImage's place), and
// after every row a client runs — the old one started again by itself, or by the member, when the release did
// not come up. An AppImage started through a link keeps the link, pointing at the file that holds the name.
void runReleaseTable(Ending ending) {
  const QByteArray runtime = bytesOf(QStringLiteral(HALVOREN_APP_IMAGE_RUNTIME_PATH));
  ASSERT_FALSE(runtime.isEmpty()) << "no stand-in runtime at " HALVOREN_APP_IMAGE_RUNTIME_PATH;
  const auto standIn = [&](const char* trailer) {
    return QByteArray::fromStdString(testing::appImageStandIn(runtime.toStdString(), trailer));
  };
  // A relocatable object's type in the header: the kernel refuses it ("Exec format error"), though it reads as
  // an AppImage for this processor.
  QByteArray refused = standIn("client 2.0.0");
  refused[16] = 1;
  refused[17] = 0;
  const QByteArray oldFile = standIn("client 1.0.0");
  const struct {
    const char* name;
    QByteArray release;
    bool starts;  // whether its process is noted at all
    bool keeps;
    bool throughALink = false;  // $APPIMAGE names a link to the AppImage
  } rows[] = {
      {"a release that ends at once", standIn("release 2.0.0"), true, false},
      {"a release the kernel refuses to run", refused, false, false},
      {"a release that crashes before its first screen", standIn("crash 2.0.0"), true, false},
      {"a release that never says it came up", standIn("hang 2.0.0"), true, false},
      {"a release that never says it came up and ignores TERM", standIn("stubborn 2.0.0"), true, false},
      {"a release that comes up", standIn("client 2.0.0"), true, true},
      {"a release that ends at once, $APPIMAGE a link", standIn("release 2.0.0"), true, false, true},
      {"a release that comes up, $APPIMAGE a link", standIn("client 2.0.0"), true, true, true},
  };

  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QTemporaryDir dir;
    QTemporaryDir elsewhere;  // where the member's link lies
    const QString appImage = dir.filePath(u"Halvoren.AppImage"_s);
    {
      QFile file(appImage);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(oldFile);
    }
    ASSERT_TRUE(QFile::setPermissions(
        appImage, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QString link = elsewhere.filePath(u"halvoren"_s);
    if (row.throughALink) {
      ASSERT_TRUE(QFile::link(appImage, link));
    }
    const QString named = row.throughALink ? link : appImage;  // what $APPIMAGE names, and the member starts
    const QString mark = dir.filePath(u"notes"_s);
    qputenv("HALVOREN_RELEASE_MARK", mark.toUtf8());
    qputenv("HALVOREN_STAND_IN_UP_SECONDS", "30");
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(row.release, QCryptographicHash::Sha256).toHex());
    const QString staged = dir.filePath(LinuxAppImageInstaller::stagedName(digest));
    const ReleaseChannelEntry release{
        u"2.0.0"_s, QUrl(u"https://cdn.example/halvoren-2.0.0.AppImage"_s), digest, {}, {}, {}};

    foundation::FakeClock clock;
    auto transport = std::make_shared<foundation::FakeHttpTransport>(clock);
    transport->enqueue(foundation::FakeReply::bytes(200, row.release));
    foundation::BaseOptions base;
    base.baseUrl = u"https://cdn.example"_s;
    auto cdn = std::make_shared<foundation::HttpClient>(base, transport);
    int exits = 0;
    const auto installerOf = [&](qint64 pid) {
      return std::make_shared<LinuxAppImageInstaller>(
          std::make_shared<ReleaseFileFetcher>(cdn),
          RunningAppImage{named, dir.filePath(u"mount"_s), dir.path()},
          std::make_shared<foundation::PosixInstallFiles>(), [&] { ++exits; }, pid, nullptr, 2s);
    };
    auto installer = installerOf(anEndedProcess());
    const InstallResult installed = foundation::testing::runAsync(clock, [&]() -> QCoro::Task<InstallResult> {
      co_return co_await installer->install(release, {}, {});
    });
    ASSERT_EQ(installed.kind, InstallResultKind::succeeded) << installed.error.toStdString();
    EXPECT_TRUE(bytesOf(appImage) == oldFile)
        << "the install put a release that has not come up in the AppImage's name";
    EXPECT_TRUE(bytesOf(staged) == row.release) << "the verified release is not staged beside the AppImage";

    const auto up = [&]() -> std::optional<QList<QByteArray>> {
      for (const QList<QByteArray>& note : notesIn(mark))
        if (note[0] == "up") return note;
      return std::nullopt;
    };
    // As the member does from the desktop: the AppImage (or her link to it) started again.
    const auto startAgain = [&] { ASSERT_TRUE(QProcess::startDetached(named, {}, dir.path())); };

    if (ending == Ending::quitAndStartAgain) {
      // The client quits without Restart: its next start is the old client, which offers the staged release.
      startAgain();
      ASSERT_TRUE(foundation::testing::spinUntil([&] { return up().has_value(); }, 30s))
          << "no client came up after the quit; notes: " << bytesOf(mark).toStdString();
      const QList<QByteArray> again = *up();
      EXPECT_EQ(again[1], "1.0.0") << "the AppImage started again is not the old client";
      EXPECT_TRUE(bytesOf(appImage) == oldFile)
          << "after a quit the AppImage's name holds a release that never ran";
      auto next = installerOf(again[2].toLongLong());
      EXPECT_EQ(next->carryOver(release), (LinuxAppImageInstaller::CarriedOver{true, false}))
          << "the next start does not offer the staged release again";
      // The member presses Restart there: that client quits, and the starter runs the staged release.
      QFile::remove(mark);
      ASSERT_TRUE(next->relaunch());
      ::kill(static_cast<pid_t>(again[2].toLongLong()), SIGTERM);
    } else {
      ASSERT_TRUE(installer->relaunch());
    }
    EXPECT_EQ(exits, 1);

    if (ending == Ending::starterKilled) {
      // Killed once the release has started (or, for one the kernel refuses, once the starter is found): what
      // the starter had not done by then is never done.
      const QByteArray stagedPath = QFile::encodeName(staged);
      // The starter: the shell given the staged release's path whose parent is not one too (its child, until
      // it runs the release, is a copy of it).
      const auto starters = [&] {
        QList<qint64> shells;
        const QList<qint64> all = processesWith(stagedPath);
        for (const qint64 pid : all) {
          const QByteArray stat = bytesOf(u"/proc/%1/stat"_s.arg(pid));
          const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
          const qint64 parent = fields.value(1).toLongLong();
          if (bytesOf(u"/proc/%1/cmdline"_s.arg(pid)).startsWith("/bin/sh") && !all.contains(parent))
            shells.append(pid);
        }
        return shells;
      };
      ASSERT_TRUE(foundation::testing::spinUntil(
          [&] {
            const QList<QList<QByteArray>> notes = notesIn(mark);
            const bool started = std::any_of(notes.begin(), notes.end(), [](const QList<QByteArray>& note) {
              return note[0] == "started";
            });
            return ((started || !row.starts) && !starters().isEmpty()) || up().has_value();
          },
          30s))
          << "the starter never ran the release; notes: " << bytesOf(mark).toStdString();
      const QList<qint64> killed = starters();
      for (const qint64 starter : killed) ::kill(static_cast<pid_t>(starter), SIGKILL);
      ASSERT_TRUE(foundation::testing::spinUntil(
          [&] { return std::none_of(killed.begin(), killed.end(), [](qint64 pid) { return runs(pid); }); },
          10s))
          << "the starter outlived its SIGKILL";
      // Nothing comes up by itself unless the release did: the member starts the AppImage again, whose start
      // first ends what the starter left trying.
      if (!row.keeps) {
        endAbandonedTrials(named);
        startAgain();
      }
    }

    ASSERT_TRUE(foundation::testing::spinUntil([&] { return up().has_value(); }, 30s))
        << "no client came up after the release; notes: " << bytesOf(mark).toStdString();
    const QList<QByteArray> client = *up();
    const qint64 clientPid = client[2].toLongLong();
    EXPECT_EQ(client[1], row.keeps ? "2.0.0" : "1.0.0")
        << (row.keeps ? "the release came up, yet the old client was started"
                      : "the release did not come up, and the old client did not come back");
    if (ending == Ending::starterKilled && row.keeps) {
      // The member starts the AppImage again later (the release that came up, which takes the start over).
      EXPECT_EQ(endAbandonedTrials(named), 0) << "the start ended a release that had come up";
    }
    EXPECT_TRUE(runs(clientPid)) << "the client that came up does not run";
    EXPECT_TRUE(foundation::testing::spinUntil(
        [&] { return bytesOf(appImage) == (row.keeps ? row.release : oldFile); }, 10s))
        << (row.keeps ? "the release that came up did not take the AppImage's name"
                      : "the AppImage's name holds the release that did not come up");
    EXPECT_TRUE(QFileInfo(appImage).isExecutable());
    if (row.throughALink) {
      EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the member's link was replaced by a file";
      EXPECT_EQ(QFileInfo(link).symLinkTarget(), QFileInfo(appImage).canonicalFilePath());
      EXPECT_TRUE(bytesOf(link) == (row.keeps ? row.release : oldFile))
          << "the link does not point at the file that holds the AppImage's name";
    }
    const auto beside = [&] {
      return QDir(dir.path()).entryList({u".halvoren-update.*"_s}, QDir::Files | QDir::Hidden | QDir::System);
    };
    // What stays is the note that the release did not come up (the old client tells it and keeps it while
    // the manifest names that release), or, when the starter was killed before it judged, the staged release,
    // offered again at the next start.
    const QString note = u".halvoren-update.%1.failed"_s.arg(digest);
    const auto leftAsIt = [&] {
      const QStringList left = beside();
      if (row.keeps) return left.isEmpty();
      if (ending == Ending::starterKilled)
        return left == QStringList{note} || left == QStringList{LinuxAppImageInstaller::stagedName(digest)};
      return left == QStringList{note};
    };
    EXPECT_TRUE(foundation::testing::spinUntil(leftAsIt, 10s)) << beside().join(u", "_s).toStdString();
    const QList<QList<QByteArray>> notes = notesIn(mark);
    const bool releaseTried = std::any_of(notes.begin(), notes.end(), [](const QList<QByteArray>& n) {
      return n[0] == "started" && n[1] == "2.0.0";
    });
    EXPECT_EQ(releaseTried, row.starts) << bytesOf(mark).toStdString();
    for (const QList<QByteArray>& n : notes) {
      const qint64 pid = n[2].toLongLong();
      if (n[1] == "2.0.0" && !row.keeps) {
        EXPECT_FALSE(runs(pid))
            << "the release that did not come up was left running once the old client was up";
      }
      if (pid != clientPid) ::kill(static_cast<pid_t>(pid), SIGKILL);
    }
    ::kill(static_cast<pid_t>(clientPid), SIGTERM);
  }
  qunsetenv("HALVOREN_RELEASE_MARK");
  qunsetenv("HALVOREN_STAND_IN_UP_SECONDS");
}

// A trial's record names processes by their ids, which the system gives again once a process has ended: a
// start ends only the process the record names (id and start time) started as a trial of this AppImage, and
// only while its starter is gone and its staged file still there; TERM first, KILL for one that ignores it.
TEST(AppImageRelaunchTest, AStartEndsOnlyATrialLeftBehindThatItsRecordNames) {
  const struct {
    const char* name;
    bool asTrial;      // started with the AppImage as the place to take
    bool ignoresTerm;  // only KILL ends it
    bool starterRuns;  // the record's starter is still there
    bool sameStart;    // the record's start time is the process's
    bool stagedThere;  // the staged release the record lies beside is there
    bool ended;
  } rows[] = {
      {"a trial whose starter is gone", true, false, false, true, true, true},
      {"a trial that ignores TERM, its starter gone", true, true, false, true, true, true},
      {"a trial whose starter still runs", true, false, true, true, true, false},
      {"a trial that came up (its staged file moved over the AppImage)", true, false, false, true, false,
       false},
      {"another process given the trial's id since", true, false, false, false, true, false},
      {"a process of that id and start time not started as this AppImage's trial", false, false, false, true,
       true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QTemporaryDir dir;
    const QString appImage = dir.filePath(u"Halvoren.AppImage"_s);
    {
      QFile file(appImage);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("the old client");
    }
    const QString digest(64, u'a');
    const QString staged = dir.filePath(LinuxAppImageInstaller::stagedName(digest));
    const QString record = dir.filePath(u".halvoren-update.%1.trial"_s.arg(digest));
    if (row.stagedThere) {
      QFile file(staged);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("the new version");
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (row.asTrial)
      environment.insert(QString::fromLatin1(kStagedReleasePlaceVariable),
                         QFileInfo(appImage).canonicalFilePath());
    QProcess process;
    process.setProcessEnvironment(environment);
    // An ignored TERM stays ignored through exec.
    process.start(u"/bin/sh"_s,
                  {u"-c"_s, row.ignoresTerm ? u"trap '' TERM; exec sleep 30"_s : u"exec sleep 30"_s});
    ASSERT_TRUE(process.waitForStarted());
    QProcess starter;
    starter.start(u"sleep"_s, {u"30"_s});
    ASSERT_TRUE(starter.waitForStarted());
    const qint64 starterPid = row.starterRuns ? starter.processId() : anEndedProcess();
    const std::optional<ProcessStat> starterStat =
        processStatIn(QByteArray::number(starter.processId()).prepend("/proc/"));
    const std::optional<ProcessStat> stat =
        processStatIn(QByteArray::number(process.processId()).prepend("/proc/"));
    ASSERT_TRUE(stat && stat->startTime && starterStat && starterStat->startTime);
    {
      QFile file(record);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(QByteArray::number(starterPid) + ' ' + QByteArray::number(*starterStat->startTime) + ' ' +
                 QByteArray::number(process.processId()) + ' ' +
                 QByteArray::number(*stat->startTime + (row.sameStart ? 0 : 1)) + '\n');
    }
    // Until the process has run its `exec` (a trial's environment is the one it was started with).
    ASSERT_TRUE(foundation::testing::spinUntil(
        [&] { return bytesOf(u"/proc/%1/cmdline"_s.arg(process.processId())).startsWith("sleep"); }, 10s));

    EXPECT_EQ(endAbandonedTrials(appImage, u"/proc"_s, {200ms, 5s}), row.ended ? 1 : 0);
    if (row.ended) {
      EXPECT_FALSE(runs(process.processId())) << "the trial left behind still runs";
    } else {
      EXPECT_TRUE(runs(process.processId())) << "a process the record does not name as a trial left behind "
                                                "was signalled";
    }
    EXPECT_EQ(QFile::exists(record), row.starterRuns) << "the record of a trial whose starter is gone stayed";
    EXPECT_EQ(QFile::exists(staged), row.stagedThere)
        << "the staged release was not kept to be offered again";
    process.kill();
    starter.kill();
    process.waitForFinished();
    starter.waitForFinished();
  }
}

TEST(AppImageRelaunchTest, OnlyAReleaseThatComesUpTakesTheAppImagesNameThroughRestart) {
  SCOPED_TRACE(nameOf(Ending::restart));
  runReleaseTable(Ending::restart);
}

TEST(AppImageRelaunchTest, OnlyAReleaseThatComesUpTakesTheAppImagesNameAfterAQuitInsteadOfRestart) {
  SCOPED_TRACE(nameOf(Ending::quitAndStartAgain));
  runReleaseTable(Ending::quitAndStartAgain);
}

TEST(AppImageRelaunchTest, OnlyAReleaseThatComesUpTakesTheAppImagesNameWhenTheStarterIsKilled) {
  SCOPED_TRACE(nameOf(Ending::starterKilled));
  runReleaseTable(Ending::starterKilled);
}

// The syncs of a 40 MiB release take a while on a slow disk: they (and the rest of the staging) run on the disk
// worker, never on the UI thread, and the result still comes back to the UI thread.
TEST(AppImageRelaunchTest, TheStagingsSyncsRunOffTheUiThreadAndTheResultComesBack) {
  const QByteArray runtime = bytesOf(QStringLiteral(HALVOREN_APP_IMAGE_RUNTIME_PATH));
  ASSERT_FALSE(runtime.isEmpty()) << "no stand-in runtime at " HALVOREN_APP_IMAGE_RUNTIME_PATH;
  const QByteArray newFile =
      QByteArray::fromStdString(testing::appImageStandIn(runtime.toStdString(), "client 2.0.0"));
  QTemporaryDir dir;
  const QString appImage = dir.filePath(u"Halvoren.AppImage"_s);
  {
    QFile file(appImage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the running client");
  }
  auto files = std::make_shared<foundation::FakeInstallFiles>();
  QList<QThread*> syncedOn;
  files->afterStep = [&](const QString& step) {
    if (step.startsWith(u"sync "_s)) syncedOn.append(QThread::currentThread());
  };
  foundation::FakeClock clock;
  auto transport = std::make_shared<foundation::FakeHttpTransport>(clock);
  transport->enqueue(foundation::FakeReply::bytes(200, newFile));
  foundation::BaseOptions base;
  base.baseUrl = u"https://cdn.example"_s;
  LinuxAppImageInstaller installer(
      std::make_shared<ReleaseFileFetcher>(std::make_shared<foundation::HttpClient>(base, transport)),
      RunningAppImage{appImage, dir.filePath(u"mount"_s), dir.path()}, files, [] {}, 4242,
      std::make_shared<foundation::WorkerPool>(1));
  const ReleaseChannelEntry release{
      u"2.0.0"_s,
      QUrl(u"https://cdn.example/halvoren-2.0.0.AppImage"_s),
      QString::fromLatin1(QCryptographicHash::hash(newFile, QCryptographicHash::Sha256).toHex()),
      {},
      {},
      {}};
  foundation::SharedFuture<InstallResult> run(installer.install(release, {}, {}));
  // The download runs on the test's clock, the syncs in real time on the worker.
  ASSERT_TRUE(foundation::testing::spinUntil(
      [&] {
        clock.advance(10ms);
        return run.isReady();
      },
      20s))
      << "the install's result never came back from the disk worker";
  files->afterStep = nullptr;
  EXPECT_EQ(run.result().kind, InstallResultKind::succeeded) << run.result().error.toStdString();
  ASSERT_EQ(syncedOn.size(), 2) << files->steps.join(u", "_s).toStdString();
  for (QThread* thread : syncedOn) {
    EXPECT_NE(thread, QThread::currentThread()) << "a sync ran on the UI thread";
  }
  EXPECT_EQ(bytesOf(appImage), "the running client") << "the install put the release in the AppImage's name";
  EXPECT_TRUE(bytesOf(dir.filePath(LinuxAppImageInstaller::stagedName(release.sha256))) == newFile)
      << "the release is not staged beside the AppImage";
}

// The browser, the file manager and a file's own program start without what the AppImage's AppRun pointed
// into its mount, whether a value names the mount or reaches it through a link; the rest of the client's
// environment goes with them.
TEST(AppImageRelaunchTest, AProgramTheClientStartsGetsNothingThatPointsIntoTheMount) {
  QTemporaryDir dir;
  const QString mount = dir.filePath(u"mount"_s);
  ASSERT_TRUE(QDir().mkpath(mount + u"/usr/lib"_s));
  const QString link = dir.filePath(u"mount-link"_s);
  ASSERT_TRUE(QFile::link(mount, link));
  const QString bin = dir.filePath(u"bin"_s);
  ASSERT_TRUE(QDir().mkpath(bin));
  const QString seen = dir.filePath(u"seen-environment"_s);
  {
    // Stands for the desktop's opener: notes the environment it was started with.
    QFile opener(bin + u"/xdg-open"_s);
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write(
        "#!/bin/sh\nenv > \"$HALVOREN_TEST_SEEN\".part && mv \"$HALVOREN_TEST_SEEN\".part "
        "\"$HALVOREN_TEST_SEEN\"\n");
  }
  ASSERT_TRUE(QFile::setPermissions(
      bin + u"/xdg-open"_s, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
  QProcessEnvironment client = QProcessEnvironment::systemEnvironment();
  client.insert(u"PATH"_s, bin + u":"_s + mount + u"/usr/bin:/usr/bin:/bin"_s);
  client.insert(u"LD_LIBRARY_PATH"_s, mount + u"/usr/lib:/opt/lib"_s);
  client.insert(u"QT_PLUGIN_PATH"_s, link + u"/usr/plugins"_s);
  client.insert(u"HALVOREN_TEST_SEEN"_s, seen);
  foundation::setChildProcessEnvironment(withoutMountValues(client, QFileInfo(mount).canonicalFilePath()));
  EXPECT_TRUE(foundation::openOnDesktop(QUrl(u"https://halvoren.app/download"_s)));
  foundation::setChildProcessEnvironment(std::nullopt);
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return QFile::exists(seen); }, 20s))
      << "the desktop's opener was not started";
  QStringList lines = QString::fromUtf8(bytesOf(seen)).split(u'\n');
  const auto valueOf = [&](const QString& name) -> std::optional<QString> {
    for (const QString& line : lines)
      if (line.startsWith(name + u'=')) return line.mid(name.size() + 1);
    return std::nullopt;
  };
  EXPECT_EQ(valueOf(u"LD_LIBRARY_PATH"_s), std::optional<QString>(u"/opt/lib"_s))
      << "the opener loads libraries from the mount";
  EXPECT_EQ(valueOf(u"QT_PLUGIN_PATH"_s), std::nullopt) << "a value reaching the mount through a link stayed";
  EXPECT_EQ(valueOf(u"PATH"_s), std::optional<QString>(bin + u":/usr/bin:/bin"_s));
  EXPECT_EQ(valueOf(u"HALVOREN_TEST_SEEN"_s), std::optional<QString>(seen));
}

}  // namespace
}  // namespace halvoren

#endif
