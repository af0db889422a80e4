// The real client and the local test backend under a virtual X server, driven only by input events: the
// client started as from an AppImage (an AppImage-shaped file whose stand-in runtime, as the real one does
// once it has mounted the file's contents, sets APPIMAGE, APPDIR, OWD and ARGV0 and starts the client from
// that folder), whose manifest announces a newer release. The client takes itself for that AppImage only
// because those variables describe it. The user opens Settings → Updates and presses "Update": the client
// downloads the AppImage-shaped release the backend serves, checks its digest and puts it in the AppImage's
// place, the old file kept beside it; "Restart" ends the client and the new file starts and says it came up
// (it removes the kept file, as the client's first screen does), so the AppImage stays the release. A release published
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
};

TEST_F(SelfUpdateE2ETest, UpdateReplacesTheAppImageWithTheServedReleaseAndRestartsIntoIt) {
  // The installation: the AppImage in a folder of the user's, and the folder its runtime mounts it on, whose
  // AppRun is the client itself (a second name of the built program, so that the running executable lies in
  // that folder as it does in a real mount).
  const QDir home(home_.path());
  ASSERT_TRUE(home.mkpath(QStringLiteral("Applications")));
  ASSERT_TRUE(home.mkpath(QStringLiteral(".mount_Halvoren")));
  const QString mount = home.filePath(QStringLiteral(".mount_Halvoren"));
  const QString appRun = mount + QStringLiteral("/AppRun");
  if (::link(HALVOREN_CLIENT_PATH, QFile::encodeName(appRun).constData()) != 0) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(HALVOREN_CLIENT_PATH), appRun));
  }
  const QString appImage = home.filePath(QStringLiteral("Applications/Halvoren-x86_64.AppImage"));
  const QByteArray runtime = contentOf(QStringLiteral(HALVOREN_APP_IMAGE_RUNTIME_PATH));
  ASSERT_FALSE(runtime.isEmpty()) << "no stand-in runtime at " HALVOREN_APP_IMAGE_RUNTIME_PATH;
  ASSERT_TRUE(writeExecutable(appImage, QByteArray::fromStdString(halvoren::testing::appImageStandIn(
                                            runtime.toStdString(), "run " + mount.toStdString()))));
  const QByteArray launcherBytes = contentOf(appImage);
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
  const QByteArray installed = contentOf(appImage);
  EXPECT_NE(installed, launcherBytes) << "the AppImage was not replaced";
  EXPECT_TRUE(installed.contains("Halvoren " + kRelease.toUtf8())) << "not the served release";
  EXPECT_TRUE(installed.startsWith("\177ELF")) << "the release is no program";
  EXPECT_TRUE(QFileInfo(appImage).isExecutable());
  const QStringList beside = applications.entryList(QDir::Files | QDir::Hidden);
  ASSERT_EQ(beside.size(), 2) << beside.join(QStringLiteral(", ")).toStdString()
                              << ": only the new file and the old one kept for the restart";
  EXPECT_TRUE(beside.contains(QFileInfo(appImage).fileName()));
  const QString kept = QFileInfo(appImage).absolutePath() + QLatin1Char('/') +
                       beside.value(beside.indexOf(QFileInfo(appImage).fileName()) == 0 ? 1 : 0);
  EXPECT_TRUE(kept.endsWith(QStringLiteral(".old"))) << kept.toStdString();
  EXPECT_EQ(contentOf(kept), launcherBytes) << "the replaced AppImage is not kept beside the new one";
  EXPECT_FALSE(QFileInfo::exists(mark)) << "the release ran before the user restarted";

  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("self-update-restart")));
  ASSERT_TRUE(client.waitForExit(60000)) << "the client did not end for the restart\n"
                                         << E2ESteps::describe(client);
  EXPECT_EQ(client.exitCode(), 0) << client.console().toStdString();
  ASSERT_TRUE(eventually([&] { return contentOf(mark).contains("up " + kRelease.toUtf8()); }, 60000))
      << "the new AppImage was not started after the client ended, or did not come up: "
      << contentOf(mark).toStdString();
  EXPECT_EQ(contentOf(appImage), installed) << "the started release did not stay in place";
  EXPECT_FALSE(QFileInfo::exists(kept)) << "the old file is still kept after the new one came up";
}

// A release that ends at once after "Restart": nobody has to do anything for the old client to come back.
// The AppImage's name holds the old file again and the client runs from it (its runtime started it), and
// nothing is left beside it.
TEST_F(SelfUpdateE2ETest, AReleaseThatEndsAtOnceGivesTheAppImageBackToTheOldClient) {
  const QDir home(home_.path());
  ASSERT_TRUE(home.mkpath(QStringLiteral("Applications")));
  ASSERT_TRUE(home.mkpath(QStringLiteral(".mount_Halvoren")));
  const QString mount = home.filePath(QStringLiteral(".mount_Halvoren"));
  const QString appRun = mount + QStringLiteral("/AppRun");
  if (::link(HALVOREN_CLIENT_PATH, QFile::encodeName(appRun).constData()) != 0) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(HALVOREN_CLIENT_PATH), appRun));
  }
  const QString appImage = home.filePath(QStringLiteral("Applications/Halvoren-x86_64.AppImage"));
  const QByteArray runtime = contentOf(QStringLiteral(HALVOREN_APP_IMAGE_RUNTIME_PATH));
  ASSERT_FALSE(runtime.isEmpty()) << "no stand-in runtime at " HALVOREN_APP_IMAGE_RUNTIME_PATH;
  ASSERT_TRUE(writeExecutable(appImage, QByteArray::fromStdString(halvoren::testing::appImageStandIn(
                                            runtime.toStdString(), "run " + mount.toStdString()))));
  const QByteArray launcherBytes = contentOf(appImage);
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
  ASSERT_NE(contentOf(appImage), launcherBytes) << "the release did not take the AppImage's place";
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
  EXPECT_EQ(contentOf(appImage), launcherBytes) << "the AppImage's name still holds the release that ended";
  EXPECT_TRUE(eventually(
      [&] {
        return QDir(QFileInfo(appImage).absolutePath()).entryList(QDir::Files | QDir::Hidden) ==
               QStringList{QFileInfo(appImage).fileName()};
      },
      30000))
      << "something is left beside the AppImage";
  for (const qint64 pid : clientsRunning()) ::kill(static_cast<pid_t>(pid), SIGTERM);
}

}  // namespace
