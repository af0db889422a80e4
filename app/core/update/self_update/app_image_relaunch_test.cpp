// ctest-label: realtime (a real shell waits for a real process to end)
#ifndef _WIN32

#include "app/core/update/self_update/linux_app_image_installer.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

// The new file starts only once the process that installed it has ended (so that it finds the
// single-instance claim free), and its path, however odd, is never read as shell text.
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
        ">>\"$HALVOREN_RELAUNCH_TEST_MARK\"\n");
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
  ASSERT_TRUE(installer.relaunch());
  EXPECT_EQ(exits, 1);
  // The mark is made before its line is written: the line is what tells that the new file ran.
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return QFileInfo(mark).size() > 0; }, 20s))
      << "the new file did not start after the old process ended";
  QFile noted(mark);
  ASSERT_TRUE(noted.open(QIODevice::ReadOnly));
  EXPECT_EQ(noted.readAll(), "old-ended\n") << "the new file started while the old process still ran";
  EXPECT_FALSE(QFile::exists(dir.filePath(u"injected"_s))) << "the path was run as shell text";
  qunsetenv("HALVOREN_RELAUNCH_TEST_MARK");
  qunsetenv("HALVOREN_RELAUNCH_TEST_OLD");
}

}  // namespace
}  // namespace halvoren

#endif
