#ifndef _WIN32

#include "app/main/app_boot_steps.h"

#include "app/core/navigation/first_screen_content.h"
#include "app/core/update/self_update/self_update_providers.h"
#include "foundation/ports/fake_install_files.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

// What a killed update left beside the AppImage goes at the start, once the first screen has shown: that
// removal is also how a new release tells the starter that waits on it that it came up, so it must not come
// before that screen (a release that crashed on its way there would be taken for one that started).
TEST(AppBootStepsTest, TheStartSweepsWhatAnUpdateLeftOnceItsFirstScreenShows) {
  QTemporaryDir dir;
  const QString appImage = dir.filePath(u"Halvoren.AppImage"_s);
  const QStringList left{u".halvoren-update.77.tmp"_s, u".halvoren-update.76.old"_s};
  for (const QString& name : QStringList{appImage} + left) {
    QFile file(QDir(dir.path()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("bytes");
  }
  auto installer = std::make_shared<LinuxAppImageInstaller>(
      nullptr, RunningAppImage{appImage, dir.filePath(u"mount"_s), {}},
      std::make_shared<foundation::FakeInstallFiles>(), LinuxAppImageInstaller::ExitApplication(), 4242);
  foundation::ProviderContainer container({linuxAppImageInstallerProvider.overrideWithValue(installer)});
  const auto leftovers = [&] {
    return QDir(dir.path()).entryList({u".halvoren-update.*"_s}, QDir::Files | QDir::Hidden).size();
  };

  const QList<AppBootStep> steps = appBootSteps();
  const auto sweep = std::find_if(steps.begin(), steps.end(), [](const AppBootStep& step) {
    return step.name == u"leftoverUpdateFiles"_s;
  });
  ASSERT_NE(sweep, steps.end()) << "the start no longer sweeps what a killed update left";
  ASSERT_TRUE(sweep->afterFirstScreen)
      << "the sweep runs before the first screen: a release that never shows it would count as come up";
  std::vector<foundation::Subscription> keep;
  // As runAppBootSteps runs a step that waits for the first screen.
  container.read(firstScreenContentProvider)->whenShown([&] { sweep->run(container, keep); });
  EXPECT_EQ(leftovers(), 2) << "swept before the first screen showed";
  container.read(firstScreenContentProvider)->noteShown();
  EXPECT_EQ(leftovers(), 0)
      << "what a killed update left is still beside the AppImage after the first screen";
  EXPECT_TRUE(QFile::exists(appImage));
}

}  // namespace
}  // namespace halvoren

#endif
