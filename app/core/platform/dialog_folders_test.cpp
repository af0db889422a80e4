// The file dialogs start in the desktop's folder for what they open or save when that folder exists, else in
// the home folder, whatever folder the client was started from.
#include "app/core/platform/dialog_folders.h"

#include "app/core/platform/desktop_home_test_support.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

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
    const testing::ScopedDesktopHome home;
    ASSERT_TRUE(home.isValid());

    EXPECT_EQ(QDir(c.folder()).absolutePath(), home.path()) << "without its folder";
    const QString folder = home.makeFolder(c.desktopFolder);
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(QDir(c.folder()).absolutePath(), folder) << "with its folder";
  }
}

}  // namespace
}  // namespace halvoren
