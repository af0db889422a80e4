// ctest-label: realtime (the file dialog runs its own event loop until the test closes it)
// The picture picker's file dialog opens where a person keeps pictures: the Pictures folder when the desktop
// has one, else the home folder, never the folder the client was started from; closing it picks nothing.
#include "app/core/platform/platform_providers.h"

#include "app/core/platform/desktop_home_test_support.h"

#include "foundation/testing/run_async.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::testing::runTask;

// The folder the picker's dialog shows, once it is open; the dialog is then closed.
QString folderShownByThePicker() {
  QString shown;
  QTimer look;
  look.setInterval(10);
  QObject::connect(&look, &QTimer::timeout, [&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QFileDialog*>(top);
      if (!dialog || !dialog->isVisible()) continue;
      shown = dialog->directory().absolutePath();
      dialog->reject();
    }
  });
  look.start();
  const std::optional<QString> picked = runTask(makeFileDialogImagePicker()->pickImage());
  EXPECT_EQ(picked, std::nullopt) << "a closed dialog picks nothing";
  return shown;
}

TEST(FileDialogImagePickerTest, OpensInThePicturesFolderElseInTheHomeFolder) {
  // Started from some other folder, as a terminal or a launcher may start it.
  const testing::ScopedDesktopHome home;
  ASSERT_TRUE(home.isValid());

  EXPECT_EQ(folderShownByThePicker(), home.path()) << "without a Pictures folder";
  const QString pictures = home.makeFolder("Pictures");
  ASSERT_FALSE(pictures.isEmpty());
  EXPECT_EQ(folderShownByThePicker(), pictures);
}

}  // namespace
}  // namespace halvoren
