// The file dialog's own settings (its history, the folders last visited) go to the client's private folder,
// where no other user of the machine may read them, and never to the shared config folder.
#include "app/core/platform/private_qt_settings.h"

#include "foundation/files/private_files_testing.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QFileDialog>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(PrivateQtSettingsTest, TheFileDialogsSettingsAreKeptInAFolderOnlyThisUserEnters) {
  QStandardPaths::setTestModeEnabled(true);
  QTemporaryDir home;
  const QString folder = home.filePath(u"config/Halvoren"_s);
  ASSERT_TRUE(keepQtSettingsIn(folder));
  {
    QFileDialog dialog(nullptr, QString(), home.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setHistory({home.path(), home.filePath(u"config"_s)});
  }  // a closing dialog writes its settings
  const QString written = QDir(folder).filePath(u"QtProject.conf"_s);
  EXPECT_TRUE(QFileInfo::exists(written)) << "the dialog's settings went elsewhere";
  EXPECT_EQ(foundation::testing::modeOf(folder), 0700);
  // Qt's own place again, for the tests that follow.
  const QString shared = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, shared);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, shared);
}

}  // namespace
}  // namespace halvoren
