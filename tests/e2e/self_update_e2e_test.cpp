// The real client and the local test backend under a virtual X server, driven only by input events: a copy
// of the client laid out as an AppImage is (an executable file that the AppImage runtime names in $APPIMAGE,
// here a launcher that starts the build), whose manifest announces a newer release. The user opens Settings →
// Updates and presses "Update": the client downloads the release the backend serves, checks its digest and
// puts it in the AppImage's place; "Restart" ends the client and the new file starts.
//
// Screenshots are kept in the build folder (e2e-self-update-<step>.png).
#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

const QString kRelease = QStringLiteral("99.0.0");

class SelfUpdateE2ETest : public OneClientE2ETest {
 protected:
  SelfUpdateE2ETest() : OneClientE2ETest(QStringLiteral("self-update")) {}

  static QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

TEST_F(SelfUpdateE2ETest, UpdateReplacesTheAppImageWithTheServedReleaseAndRestartsIntoIt) {
  // The installation: the file the runtime names in $APPIMAGE, in a folder of the user's.
  const QDir home(home_.path());
  ASSERT_TRUE(home.mkpath(QStringLiteral("Applications")));
  const QString appImage = home.filePath(QStringLiteral("Applications/Halvoren-x86_64.AppImage"));
  {
    QFile launcher(appImage);
    ASSERT_TRUE(launcher.open(QIODevice::WriteOnly));
    launcher.write(
        "#!/bin/sh\n"
        "# As an AppImage's runtime does: the path of the file it runs from, then the program.\n"
        "APPIMAGE=\"$(readlink -f \"$0\")\"\n"
        "export APPIMAGE\n"
        "exec '" HALVOREN_CLIENT_PATH "' \"$@\"\n");
  }
  ASSERT_TRUE(QFile::setPermissions(appImage, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                  QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                  QFileDevice::ExeOther));
  const QByteArray launcherBytes = contentOf(appImage);
  const QString mark = home.filePath(QStringLiteral("release-started.txt"));
  ASSERT_TRUE(backend_.announceRelease(kRelease));

  ClientRun client(home_.path(), QStringLiteral("appimage"), backend_, display_, ClientRun::Keyring::none);
  client.setProgram(appImage);
  client.setEnvironment(QStringLiteral("HALVOREN_RELEASE_MARK"), mark);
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

  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("settings-updates-update")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("self-update-restart"), 60000))
      << "the update did not end ready to restart\n"
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("2-ready"));
  const QByteArray installed = contentOf(appImage);
  EXPECT_NE(installed, launcherBytes) << "the AppImage was not replaced";
  EXPECT_TRUE(installed.contains("Halvoren " + kRelease.toUtf8())) << installed.constData();
  EXPECT_TRUE(QFileInfo(appImage).isExecutable());
  EXPECT_EQ(QDir(QFileInfo(appImage).absolutePath()).entryList(QDir::Files | QDir::Hidden),
            QStringList{QFileInfo(appImage).fileName()})
      << "a staging file was left beside the AppImage";
  EXPECT_FALSE(QFileInfo::exists(mark)) << "the release ran before the user restarted";

  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("self-update-restart")));
  ASSERT_TRUE(client.waitForExit(60000)) << "the client did not end for the restart\n"
                                         << E2ESteps::describe(client);
  EXPECT_EQ(client.exitCode(), 0) << client.console().toStdString();
  ASSERT_TRUE(eventually([&] { return contentOf(mark).contains("started " + kRelease.toUtf8()); }, 60000))
      << "the new AppImage was not started after the client ended";
}

}  // namespace
