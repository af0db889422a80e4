// The real client and the local test backend under a virtual X server: a second start of the same user's
// client, given an invite link, runs no client of its own, hands the link to the running client and ends
// with 0; the running client opens the invite, also when the link comes while it is itself still starting.
#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

namespace {

const QString kInviteToken = QStringLiteral("riverside-members-2026");

class SecondStartE2ETest : public OneClientE2ETest {
 protected:
  SecondStartE2ETest() : OneClientE2ETest(QStringLiteral("second-start")) {}
};

TEST_F(SecondStartE2ETest, ASecondStartHandsItsLinkToTheRunningClientAndEndsWithoutAWindow) {
  ClientRun running(home_.path(), QStringLiteral("running"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(running.start());
  ASSERT_TRUE(running.waitForScreen(QStringLiteral("/market"))) << E2ESteps::describe(running);
  steps_.keep(running, QStringLiteral("1-running"));

  // The same installation started again, as a desktop hands a link over.
  ClientRun second(home_.path(), QStringLiteral("second"), backend_, display_, ClientRun::Keyring::none);
  second.setLaunchArguments({QStringLiteral("https://halvoren.app/invite/") + kInviteToken});
  ASSERT_TRUE(second.start());
  ASSERT_TRUE(second.waitForExit(60000)) << second.console().toStdString();
  EXPECT_EQ(second.exitCode(), 0) << second.console().toStdString();
  EXPECT_FALSE(second.hasShown(QStringLiteral("/"))) << "the second start ran a client of its own";

  ASSERT_TRUE(running.waitForScreen(QStringLiteral("/invite/") + kInviteToken))
      << E2ESteps::describe(running);
  steps_.keep(running, QStringLiteral("2-invite"));
  ASSERT_TRUE(steps_.quit(running));
}

// The second start comes as soon as the first listens on its channel, which is before the first has read its
// session or shown a screen: it hands its link over, and the first keeps the link until it can open it.
TEST_F(SecondStartE2ETest, ALinkHandedOverWhileTheRunningClientIsStillStartingIsOpened) {
  ClientRun running(home_.path(), QStringLiteral("running"), backend_, display_, ClientRun::Keyring::none);
  ClientRun second(home_.path(), QStringLiteral("second"), backend_, display_, ClientRun::Keyring::none);
  second.setLaunchArguments({QStringLiteral("https://halvoren.app/invite/") + kInviteToken});
  ASSERT_TRUE(running.start());
  // The first start's channel, once it listens (started together, either could claim it first).
  const QString channel =
      QDir(home_.path())
          .filePath(QStringLiteral("run/halvoren/halvoren-e2e-") + QFileInfo(home_.path()).fileName());
  ASSERT_TRUE(eventually([&] { return QFileInfo(channel).exists(); })) << E2ESteps::describe(running);
  ASSERT_TRUE(second.start());
  ASSERT_TRUE(second.waitForExit(60000)) << second.console().toStdString();
  EXPECT_EQ(second.exitCode(), 0) << second.console().toStdString();
  EXPECT_FALSE(second.hasShown(QStringLiteral("/"))) << "the second start ran a client of its own";

  ASSERT_TRUE(running.waitForScreen(QStringLiteral("/invite/") + kInviteToken))
      << E2ESteps::describe(running);
  steps_.keep(running, QStringLiteral("1-invite"));
  ASSERT_TRUE(steps_.quit(running));
}

}  // namespace
