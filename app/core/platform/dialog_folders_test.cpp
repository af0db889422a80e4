// The file dialogs start in the desktop's folder for what they open or save when that folder exists, else in
// the home folder, whatever folder the client was started from.
#include "app/core/platform/dialog_folders.h"

#include "foundation/testing/scoped_env.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::testing::ScopedEnv;

struct FolderCase {
  const char* name;
  QString (*folder)();
  const char* desktopFolder;
};

TEST(DialogFoldersTest, EachDialogStartsInItsDesktopFolderElseInTheHomeFolder) {
  const FolderCase cases[] = {{"pictures", pictureFolder, "Pictures"},
                              {"downloads", downloadsFolder, "Downloads"}};
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir home;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(home.isValid() && elsewhere.isValid());
    const QDir homeDir(home.path());
    ASSERT_TRUE(homeDir.mkpath(QStringLiteral("config")));
    ScopedEnv homeEnv("HOME", home.path().toLocal8Bit());
    ScopedEnv config("XDG_CONFIG_HOME", homeDir.filePath(QStringLiteral("config")).toLocal8Bit());
    const QString started = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());

    EXPECT_EQ(QDir(c.folder()).absolutePath(), homeDir.absolutePath()) << "without its folder";
    ASSERT_TRUE(homeDir.mkpath(QString::fromLatin1(c.desktopFolder)));
    EXPECT_EQ(QDir(c.folder()).absolutePath(), homeDir.absoluteFilePath(QString::fromLatin1(c.desktopFolder)))
        << "with its folder";
    QDir::setCurrent(started);
  }
}

}  // namespace
}  // namespace halvoren
