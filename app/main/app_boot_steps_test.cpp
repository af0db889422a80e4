#ifndef _WIN32

#include "app/main/app_boot_steps.h"

#include "app/core/config/config_providers.h"
#include "app/core/navigation/first_screen_content.h"
#include "app/core/update/self_update/self_update_providers.h"
#include "foundation/async/fake_clock.h"
#include "foundation/ports/fake_desktop_notifications.h"
#include "foundation/ports/fake_install_files.h"
#include "foundation/ports/install_files.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

// The notice that the new version is starting, as the Restart before this start left it on the desktop.
struct StartingNotice {
  foundation::FakeClock clock;
  std::shared_ptr<foundation::FakeDesktopNotifications> desktop =
      std::make_shared<foundation::FakeDesktopNotifications>();
  std::shared_ptr<UpdateStartingNotice> notice = std::make_shared<UpdateStartingNotice>(
      desktop, std::shared_ptr<foundation::Clock>(&clock, [](foundation::Clock*) {}),
      UpdateStartingNotice::Texts());
  bool withdrawn() const { return desktop->cancelled == QList<int>{UpdateStartingNotice::notificationId}; }
  // The one the client that pressed Restart showed, by the handle the starter gave this start.
  bool withdrawnByHandle(const QString& handle) const {
    return desktop->withdrawnByHandle == QStringList{handle};
  }
};

const QList<AppBootStep>::const_iterator stepNamed(const QList<AppBootStep>& steps, const QString& name) {
  return std::find_if(steps.begin(), steps.end(), [&](const AppBootStep& step) { return step.name == name; });
}

// Once the first screen has shown, and never before: a staged release the starter started moves itself into
// the AppImage's place — which is how the starter that waits on it learns that it came up, so it must not
// come before that screen (a release that crashed on its way there would be taken for one that came up) —
// and what a killed update left beside the AppImage goes. The notice that it is starting goes with it, by the
// handle the starter gave: the process that showed it has ended.
TEST(AppBootStepsTest, AStagedReleaseTakesTheAppImagesPlaceOnceItsFirstScreenShows) {
  QTemporaryDir dir;
  const QString appImage = dir.filePath(u"Halvoren.AppImage"_s);
  const QString staged = dir.filePath(u".halvoren-update.%1.new"_s.arg(QString(64, u'a')));
  const QStringList left{u".halvoren-update.77.tmp"_s, u".halvoren-update.76.old"_s};
  const auto write = [&](const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  };
  // Both carry the mark of an AppImage, the release its own bytes.
  write(appImage, QByteArray("\177ELF\2\1\1\0AI\2", 11) + "the old client");
  write(staged, QByteArray("\177ELF\2\1\1\0AI\2", 11) + "the release");
  for (const QString& name : left) write(dir.filePath(name), "bytes");
  auto installer = std::make_shared<LinuxAppImageInstaller>(
      nullptr, RunningAppImage{staged, dir.filePath(u"mount"_s), {}},
      std::make_shared<foundation::PosixInstallFiles>(), LinuxAppImageInstaller::ExitApplication(), 4242);
  StartingNotice starting;
  foundation::ProviderContainer container(
      {linuxAppImageInstallerProvider.overrideWithValue(installer),
       stagedReleasePlaceProvider.overrideWithValue(std::optional<QString>(appImage)),
       startingNoticeHandleProvider.overrideWithValue(std::optional<QString>(u"417"_s)),
       updateStartingNoticeProvider.overrideWithValue(starting.notice)});
  const auto beside = [&] {
    return QDir(dir.path()).entryList({u".halvoren-update.*"_s}, QDir::Files | QDir::Hidden).size();
  };

  const QList<AppBootStep> steps = appBootSteps();
  const auto settle = stepNamed(steps, u"leftoverUpdateFiles"_s);
  ASSERT_NE(settle, steps.end()) << "the start no longer settles what an update left";
  ASSERT_TRUE(settle->afterFirstScreen)
      << "the step runs before the first screen: a release that never shows it would count as come up";
  std::vector<foundation::Subscription> keep;
  // As runAppBootSteps runs a step that waits for the first screen.
  container.read(firstScreenContentProvider)->whenShown([&] { settle->run(container, keep); });
  EXPECT_EQ(beside(), 3) << "something moved or went before the first screen showed";
  EXPECT_TRUE(starting.desktop->cancelled.isEmpty()) << "the notice went before the first screen showed";
  container.read(firstScreenContentProvider)->noteShown();
  starting.clock.flushMicrotasks();
  EXPECT_TRUE(starting.withdrawn()) << "the notice that the new version is starting stayed after it came up";
  EXPECT_TRUE(starting.withdrawnByHandle(u"417"_s))
      << "the notice the client that pressed Restart showed stayed after the new version came up";
  QFile now(appImage);
  ASSERT_TRUE(now.open(QIODevice::ReadOnly));
  EXPECT_TRUE(now.readAll().endsWith("the release"))
      << "the release that came up did not take the AppImage's place";
  EXPECT_EQ(beside(), 0) << "the staged name or what a killed update left is still beside the AppImage";
}

// The client the starter gave back after a release that did not come up says so, once, and takes back the
// notice that the new version was starting.
TEST(AppBootStepsTest, TheClientGivenBackAfterAReleaseThatDidNotComeUpSaysSo) {
  QTemporaryDir dir;
  const QString appImage = dir.filePath(u"Halvoren.AppImage"_s);
  const QString note = dir.filePath(u".halvoren-update.%1.failed"_s.arg(QString(64, u'b')));
  for (const QString& path : {appImage, note}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  auto installer = std::make_shared<LinuxAppImageInstaller>(
      nullptr, RunningAppImage{appImage, dir.filePath(u"mount"_s), {}},
      std::make_shared<foundation::PosixInstallFiles>(), LinuxAppImageInstaller::ExitApplication(), 4242);
  StartingNotice starting;
  foundation::ProviderContainer container(
      {linuxAppImageInstallerProvider.overrideWithValue(installer),
       stagedReleasePlaceProvider.overrideWithValue(std::optional<QString>()),
       startingNoticeHandleProvider.overrideWithValue(std::optional<QString>(u"418"_s)),
       updateStartingNoticeProvider.overrideWithValue(starting.notice),
       appEnvironmentProvider.overrideWithValue(AppEnvironment(AppEnvironment::beta))});
  const QList<AppBootStep> steps = appBootSteps();
  const auto settle = stepNamed(steps, u"leftoverUpdateFiles"_s);
  ASSERT_NE(settle, steps.end());
  std::vector<foundation::Subscription> keep;
  settle->run(container, keep);
  starting.clock.flushMicrotasks();
  EXPECT_TRUE(starting.withdrawn()) << "the notice that the new version was starting stayed on the desktop";
  EXPECT_TRUE(starting.withdrawnByHandle(u"418"_s))
      << "the notice the client that pressed Restart showed stayed after the old client came back";
  const SelfUpdateState told = container.read(selfUpdateControllerProvider);
  ASSERT_TRUE(told.failure) << "the release that did not come up is not told";
  EXPECT_EQ(told.failure->kind, SelfUpdateFailureKind::didNotStart);
  container.read(selfUpdateControllerProvider.notifier())->noteTold();
  settle->run(container, keep);
  EXPECT_EQ(container.read(selfUpdateControllerProvider).kind, SelfUpdateStateKind::idle) << "told twice";
}

}  // namespace
}  // namespace halvoren

#endif
