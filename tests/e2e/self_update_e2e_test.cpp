// The real client and the local test backend under a virtual X server, driven only by input events: the
// client started as from an AppImage (an AppImage-shaped file whose stand-in runtime, as the real one does
// once it has mounted the file's contents, sets APPIMAGE, APPDIR, OWD and ARGV0 and starts the client from
// that folder), whose manifest announces a newer release. The client takes itself for that AppImage only
// because those variables describe it. The user opens Settings → Updates and presses "Update": the client
// downloads the AppImage-shaped release the backend serves, checks its digest and stages it beside the
// AppImage, which it leaves as it is; "Restart" ends the client and the staged release starts from its own
// file and, once it has come up (as the client's first screen does), moves itself into the AppImage's place. A release published
// as a script (with its own digest) is refused first, with no "Try again" of the same file, and the client goes on
// running as it was until the manifest names the AppImage.
//
// Screenshots are kept in the build folder (e2e-self-update-<step>.png).
#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"
#include "tests/support/app_image/app_image_stand_in.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <csignal>

#include <signal.h>
#include <unistd.h>

namespace {

const QString kRelease = QStringLiteral("99.0.0");

class SelfUpdateE2ETest : public OneClientE2ETest {
 protected:
  SelfUpdateE2ETest() : OneClientE2ETest(QStringLiteral("self-update")) {}

  static QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  static bool writeExecutable(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return false;
    file.close();
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther);
  }
  // The installation: the AppImage in a folder of the user's, and the folder its runtime mounts it on, whose
  // AppRun is the client itself (a second name of the built program, so that the running executable lies in
  // that folder as it does in a real mount).
  struct Installation {
    QString mount;
    QString appRun;
    QString appImage;
    QByteArray launcherBytes;
  };
  void lay(Installation& out) {
    const QDir home(home_.path());
    ASSERT_TRUE(home.mkpath(QStringLiteral("Applications")));
    ASSERT_TRUE(home.mkpath(QStringLiteral(".mount_Halvoren")));
    out.mount = home.filePath(QStringLiteral(".mount_Halvoren"));
    out.appRun = out.mount + QStringLiteral("/AppRun");
    if (::link(HALVOREN_CLIENT_PATH, QFile::encodeName(out.appRun).constData()) != 0) {
      ASSERT_TRUE(QFile::copy(QStringLiteral(HALVOREN_CLIENT_PATH), out.appRun));
    }
    out.appImage = home.filePath(QStringLiteral("Applications/Halvoren-x86_64.AppImage"));
    const QByteArray runtime = contentOf(QStringLiteral(HALVOREN_APP_IMAGE_RUNTIME_PATH));
    ASSERT_FALSE(runtime.isEmpty()) << "no stand-in runtime at " HALVOREN_APP_IMAGE_RUNTIME_PATH;
    ASSERT_TRUE(writeExecutable(out.appImage, QByteArray::fromStdString(halvoren::testing::appImageStandIn(
                                                  runtime.toStdString(), "run " + out.mount.toStdString()))));
    out.launcherBytes = contentOf(out.appImage);
  }
};

TEST_F(SelfUpdateE2ETest, UpdateReplacesTheAppImageWithTheServedReleaseAndRestartsIntoIt) {
  const QDir home(home_.path());
  Installation installation;
  ASSERT_NO_FATAL_FAILURE(lay(installation));
  const QString& appImage = installation.appImage;
  const QByteArray& launcherBytes = installation.launcherBytes;
  const QString mark = home.filePath(QStringLiteral("release-started.txt"));
  ASSERT_TRUE(backend_.announceRelease(kRelease));

  ClientRun client(home_.path(), QStringLiteral("appimage"), backend_, display_, ClientRun::Keyring::none);
  client.setProgram(appImage);
  client.setEnvironment(QStringLiteral("HALVOREN_RELEASE_MARK"), mark);
  // The stand-in release that comes up stays only a moment after it has said so.
  client.setEnvironment(QStringLiteral("HALVOREN_STAND_IN_UP_SECONDS"), QStringLiteral("2"));
  // The client's second name in the mount lies outside the build folder, where a sanitized build's runner
  // (whose dlopen the sanitizer makes, without the run path) would not look for the application library.
  client.setEnvironment(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(HALVOREN_APP_LIBRARY_DIR));
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));

  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-module-settings")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("settings-screen"))) << E2ESteps::describe(client);
  ASSERT_TRUE(
      steps_.scrollIntoView(client, QStringLiteral("settings-row-updates"), QStringLiteral("settings-pane")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("settings-row-updates")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("settings-updates-update"), 60000))
      << "the updates screen offers no update\n"
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("1-available"));
  EXPECT_EQ(contentOf(appImage), launcherBytes) << "nothing is replaced before the user asks";

  // A release that is no AppImage: refused, nothing replaced, nothing left beside it, the client still there.
  const QDir applications(QFileInfo(appImage).absolutePath());
  ASSERT_TRUE(backend_.serveScriptRelease(true));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("settings-updates-update")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("self-update-failed"), 60000))
      << "a script was not refused\n"
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("2-refused"));
  EXPECT_EQ(contentOf(appImage), launcherBytes) << "a script took the AppImage's place";
  EXPECT_EQ(applications.entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(appImage).fileName()})
      << "the refused download was left beside the AppImage";
  // The same file would be refused again: no "Try again", the download page instead.
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("self-update-download-manually")))
      << E2ESteps::describe(client);
  EXPECT_FALSE(client.widget(QStringLiteral("self-update-retry")).has_value()) << E2ESteps::describe(client);

  // The publisher puts the AppImage up: the manifest names another file, and "Update" is offered again.
  ASSERT_TRUE(backend_.serveScriptRelease(false));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("settings-updates-check")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("settings-updates-update"), 60000))
      << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("settings-updates-update")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("self-update-restart"), 60000))
      << "the update did not end ready to restart\n"
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("3-ready"));
  EXPECT_EQ(contentOf(appImage), launcherBytes) << "the AppImage's name holds a release that has not come up";
  const QStringList beside = applications.entryList(QDir::Files | QDir::Hidden);
  ASSERT_EQ(beside.size(), 2) << beside.join(QStringLiteral(", ")).toStdString()
                              << ": only the AppImage and the release staged for the restart";
  EXPECT_TRUE(beside.contains(QFileInfo(appImage).fileName()));
  const QString staged = QFileInfo(appImage).absolutePath() + QLatin1Char('/') +
                         beside.value(beside.indexOf(QFileInfo(appImage).fileName()) == 0 ? 1 : 0);
  EXPECT_TRUE(staged.endsWith(QStringLiteral(".new"))) << staged.toStdString();
  const QByteArray installed = contentOf(staged);
  EXPECT_TRUE(installed.contains("Halvoren " + kRelease.toUtf8())) << "not the served release";
  EXPECT_TRUE(installed.startsWith("\177ELF")) << "the release is no program";
  EXPECT_TRUE(QFileInfo(staged).isExecutable());
  EXPECT_FALSE(QFileInfo::exists(mark)) << "the release ran before the user restarted";

  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("self-update-restart")));
  ASSERT_TRUE(client.waitForExit(60000)) << "the client did not end for the restart\n"
                                         << E2ESteps::describe(client);
  EXPECT_EQ(client.exitCode(), 0) << client.console().toStdString();
  ASSERT_TRUE(eventually([&] { return contentOf(mark).contains("up " + kRelease.toUtf8()); }, 60000))
      << "the staged release was not started after the client ended, or did not come up: "
      << contentOf(mark).toStdString();
  EXPECT_EQ(contentOf(appImage), installed) << "the release that came up did not take the AppImage's name";
  EXPECT_FALSE(QFileInfo::exists(staged)) << "the release that came up still lies under its staged name";
}

// A release that ends at once after "Restart": nobody has to do anything for the old client to come back.
// The AppImage's name holds the old file again and the client runs from it (its runtime started it), and
// nothing is left beside it.
TEST_F(SelfUpdateE2ETest, AReleaseThatEndsAtOnceGivesTheAppImageBackToTheOldClient) {
  const QDir home(home_.path());
  Installation installation;
  ASSERT_NO_FATAL_FAILURE(lay(installation));
  const QString& appRun = installation.appRun;
  const QString& appImage = installation.appImage;
  const QByteArray& launcherBytes = installation.launcherBytes;
  const QString mark = home.filePath(QStringLiteral("release-started.txt"));
  ASSERT_TRUE(backend_.announceRelease(kRelease));
  ASSERT_TRUE(backend_.serveReleaseThatEndsAtOnce());

  ClientRun client(home_.path(), QStringLiteral("appimage"), backend_, display_, ClientRun::Keyring::none);
  client.setProgram(appImage);
  client.setEnvironment(QStringLiteral("HALVOREN_RELEASE_MARK"), mark);
  client.setEnvironment(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(HALVOREN_APP_LIBRARY_DIR));
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-module-settings")));
  ASSERT_TRUE(
      steps_.scrollIntoView(client, QStringLiteral("settings-row-updates"), QStringLiteral("settings-pane")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("settings-row-updates")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("settings-updates-update"), 60000))
      << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("settings-updates-update")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("self-update-restart"), 60000))
      << E2ESteps::describe(client);
  ASSERT_EQ(contentOf(appImage), launcherBytes) << "the install put the release in the AppImage's name";
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("self-update-restart")));
  ASSERT_TRUE(client.waitForExit(60000)) << "the client did not end for the restart";
  ASSERT_TRUE(eventually([&] { return contentOf(mark).contains("started " + kRelease.toUtf8()); }, 60000))
      << "the release was not started";

  // The old client, started again by the starter from the AppImage's name: a process running the mount's
  // program that is not the one this test started.
  const auto clientsRunning = [&] {
    QList<qint64> pids;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
      bool isPid = false;
      const qint64 pid = entry.toLongLong(&isPid);
      if (isPid && QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget() == appRun)
        pids.append(pid);
    }
    return pids;
  };
  ASSERT_TRUE(eventually([&] { return !clientsRunning().isEmpty(); }, 60000))
      << "no client came back after the release ended";
  EXPECT_EQ(contentOf(appImage), launcherBytes) << "the AppImage's name holds the release that ended";
  // Only the note that the release did not come up stays (told, once the old client's first screen showed),
  // so that the same file is not offered again while the manifest names it.
  const auto beside = [&] {
    return QDir(QFileInfo(appImage).absolutePath()).entryList(QDir::Files | QDir::Hidden);
  };
  EXPECT_TRUE(eventually(
      [&] {
        const QStringList left = beside();
        return left.size() == 2 && left.contains(QFileInfo(appImage).fileName()) &&
               (left.filter(QStringLiteral(".failed")).size() == 1 ||
                left.filter(QStringLiteral(".refused")).size() == 1);
      },
      30000))
      << "something else is left beside the AppImage: " << beside().join(QStringLiteral(", ")).toStdString();
  for (const qint64 pid : clientsRunning()) ::kill(static_cast<pid_t>(pid), SIGTERM);
}

// Ctrl+Q instead of Restart: the AppImage's name keeps the old client, which the member starts again from
// it, signed in; the staged release is offered again there (Restart, with nothing to download), and a release
// that then ends at once still leaves the old client in the AppImage's name, running.
TEST_F(SelfUpdateE2ETest, AQuitInsteadOfRestartKeepsTheOldClientAndOffersTheReleaseAgain) {
  const QDir home(home_.path());
  Installation installation;
  ASSERT_NO_FATAL_FAILURE(lay(installation));
  const QString& appImage = installation.appImage;
  const QByteArray& launcherBytes = installation.launcherBytes;
  const QString mark = home.filePath(QStringLiteral("release-started.txt"));
  ASSERT_TRUE(backend_.announceRelease(kRelease));
  ASSERT_TRUE(backend_.serveReleaseThatEndsAtOnce());
  const QDir applications(QFileInfo(appImage).absolutePath());
  const auto prepare = [&](ClientRun& run) {
    run.setProgram(appImage);
    run.setEnvironment(QStringLiteral("HALVOREN_RELEASE_MARK"), mark);
    run.setEnvironment(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(HALVOREN_APP_LIBRARY_DIR));
  };
  const auto openUpdates = [&](ClientRun& run) {
    ASSERT_TRUE(steps_.clickOn(run, QStringLiteral("home-rail-module-settings")));
    ASSERT_TRUE(
        steps_.scrollIntoView(run, QStringLiteral("settings-row-updates"), QStringLiteral("settings-pane")));
    ASSERT_TRUE(steps_.clickOn(run, QStringLiteral("settings-row-updates")));
  };

  ClientRun first(home_.path(), QStringLiteral("first"), backend_, display_, ClientRun::Keyring::unlocked);
  prepare(first);
  ASSERT_TRUE(first.start());
  ASSERT_TRUE(steps_.signIn(first, kDemoPhoneDigits, kDemoPhone));
  ASSERT_NO_FATAL_FAILURE(openUpdates(first));
  ASSERT_TRUE(first.waitForWidget(QStringLiteral("settings-updates-update"), 60000))
      << E2ESteps::describe(first);
  ASSERT_TRUE(steps_.clickOn(first, QStringLiteral("settings-updates-update")));
  ASSERT_TRUE(first.waitForWidget(QStringLiteral("self-update-restart"), 60000)) << E2ESteps::describe(first);
  ASSERT_TRUE(display_.focusWindow(QStringLiteral("Halvoren")));
  ASSERT_TRUE(display_.key(QStringLiteral("ctrl+q")));
  ASSERT_TRUE(first.waitForExit(30000)) << "Ctrl+Q did not end the client\n" << E2ESteps::describe(first);
  EXPECT_EQ(contentOf(appImage), launcherBytes)
      << "after a quit the AppImage's name holds a release that never ran";
  const QStringList staged =
      applications.entryList({QStringLiteral(".halvoren-update.*.new")}, QDir::Files | QDir::Hidden);
  ASSERT_EQ(staged.size(), 1) << "the quit did not leave the staged release";
  EXPECT_FALSE(QFileInfo::exists(mark)) << "a release ran without Restart";

  // The member starts the AppImage again from the desktop: the old client, signed in, offers the release.
  ClientRun again(home_.path(), QStringLiteral("again"), backend_, display_, ClientRun::Keyring::unlocked);
  prepare(again);
  ASSERT_TRUE(again.start());
  ASSERT_TRUE(again.waitForScreen(QStringLiteral("/home"))) << E2ESteps::describe(again);
  ASSERT_TRUE(again.waitForWidget(QStringLiteral("home-rail"))) << E2ESteps::describe(again);
  ASSERT_NO_FATAL_FAILURE(openUpdates(again));
  ASSERT_TRUE(again.waitForWidget(QStringLiteral("self-update-restart"), 60000))
      << "the staged release is not offered again\n"
      << E2ESteps::describe(again);
  steps_.keep(again, QStringLiteral("quit-offered-again"));
  EXPECT_FALSE(again.widget(QStringLiteral("settings-updates-update")).has_value())
      << "the staged release is downloaded again instead of started";
  ASSERT_TRUE(steps_.clickOn(again, QStringLiteral("self-update-restart")));
  ASSERT_TRUE(again.waitForExit(60000)) << "the client did not end for the restart";
  ASSERT_TRUE(eventually([&] { return contentOf(mark).contains("started " + kRelease.toUtf8()); }, 60000))
      << "the staged release was not started";
  ASSERT_TRUE(eventually(
      [&] {
        return contentOf(appImage) == launcherBytes &&
               applications.entryList({QStringLiteral(".halvoren-update.*.new")}, QDir::Files | QDir::Hidden)
                   .isEmpty();
      },
      30000))
      << "the release that ended is still staged, or holds the AppImage's name";
  // The old client the starter gave back runs from the mount's program.
  const auto clientsRunning = [&] {
    QList<qint64> pids;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
      bool isPid = false;
      const qint64 pid = entry.toLongLong(&isPid);
      if (isPid && QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget() == installation.appRun)
        pids.append(pid);
    }
    return pids;
  };
  EXPECT_TRUE(eventually([&] { return !clientsRunning().isEmpty(); }, 60000))
      << "no client came back after the release ended";
  for (const qint64 pid : clientsRunning()) ::kill(static_cast<pid_t>(pid), SIGTERM);
}

// The programs the client starts as an AppImage (the browser for the download page here) get nothing that
// points into its mount, however the AppImage's AppRun set it: the client cleans its own environment as it
// starts, before any program of its own is started.
TEST_F(SelfUpdateE2ETest, TheBrowserStartedByAnAppImageClientGetsNothingOfTheMount) {
  const QDir home(home_.path());
  Installation installation;
  ASSERT_NO_FATAL_FAILURE(lay(installation));
  const QString& mount = installation.mount;
  const QString& appImage = installation.appImage;
  // The desktop's opener stands first on the PATH and notes the environment it was started with.
  const QString bin = home.filePath(QStringLiteral("bin"));
  ASSERT_TRUE(QDir().mkpath(bin));
  const QString seen = home.filePath(QStringLiteral("opener-environment"));
  ASSERT_TRUE(
      writeExecutable(bin + QStringLiteral("/xdg-open"),
                      "#!/bin/sh\nenv > \"$HALVOREN_TEST_SEEN\".part && mv \"$HALVOREN_TEST_SEEN\".part "
                      "\"$HALVOREN_TEST_SEEN\"\n"));

  ClientRun client(home_.path(), QStringLiteral("appimage"), backend_, display_, ClientRun::Keyring::none);
  client.setProgram(appImage);
  client.setEnvironment(QStringLiteral("HALVOREN_TEST_SEEN"), seen);
  // What an AppRun points into the mount: its programs, libraries and plugins, beside the client's own.
  client.setEnvironment(QStringLiteral("PATH"), bin + QLatin1Char(':') + mount + QStringLiteral("/usr/bin:") +
                                                    qEnvironmentVariable("PATH"));
  client.setEnvironment(QStringLiteral("LD_LIBRARY_PATH"),
                        mount + QStringLiteral("/usr/lib:") + QStringLiteral(HALVOREN_APP_LIBRARY_DIR));
  client.setEnvironment(QStringLiteral("HALVOREN_TEST_MOUNT_PLUGINS"),
                        mount + QStringLiteral("/usr/plugins"));
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-module-settings")));
  ASSERT_TRUE(
      steps_.scrollIntoView(client, QStringLiteral("settings-row-updates"), QStringLiteral("settings-pane")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("settings-row-updates")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("settings-updates-open"), 60000))
      << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("settings-updates-open")));
  ASSERT_TRUE(eventually([&] { return QFileInfo::exists(seen); }, 30000))
      << "the download page did not reach the desktop's opener";
  const QStringList lines = QString::fromUtf8(contentOf(seen)).split(QLatin1Char('\n'));
  QStringList intoTheMount;
  for (const QString& line : lines) {
    if (line.contains(mount)) intoTheMount.append(line);
  }
  EXPECT_TRUE(intoTheMount.isEmpty()) << "the opener was started with what points into the mount: "
                                      << intoTheMount.join(QStringLiteral("; ")).toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("LD_LIBRARY_PATH=") + QStringLiteral(HALVOREN_APP_LIBRARY_DIR)))
      << "the rest of a list of paths did not go with it";
  EXPECT_TRUE(lines.contains(QStringLiteral("HALVOREN_TEST_SEEN=") + seen));
}

}  // namespace
