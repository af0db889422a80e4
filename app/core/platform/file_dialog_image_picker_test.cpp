// ctest-label: realtime (the file dialog runs its own event loop until the test closes it)
// The picture picker's file dialog opens where a person keeps pictures: the Pictures folder when the desktop
// has one, else the home folder, never the folder the client was started from; closing it picks nothing.
#include "app/core/platform/platform_providers.h"

#include "foundation/testing/run_async.h"
#include "foundation/testing/scoped_env.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::testing::runTask;
using foundation::testing::ScopedEnv;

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
  QTemporaryDir home;
  QTemporaryDir elsewhere;
  ASSERT_TRUE(home.isValid() && elsewhere.isValid());
  const QDir homeDir(home.path());
  ASSERT_TRUE(homeDir.mkpath(QStringLiteral("config")));
  ScopedEnv homeEnv("HOME", home.path().toLocal8Bit());
  ScopedEnv config("XDG_CONFIG_HOME", homeDir.filePath(QStringLiteral("config")).toLocal8Bit());
  // Started from some other folder, as a terminal or a launcher may start it.
  const QString started = QDir::currentPath();
  QDir::setCurrent(elsewhere.path());

  EXPECT_EQ(folderShownByThePicker(), QDir(home.path()).absolutePath()) << "without a Pictures folder";
  ASSERT_TRUE(homeDir.mkpath(QStringLiteral("Pictures")));
  EXPECT_EQ(folderShownByThePicker(), homeDir.absoluteFilePath(QStringLiteral("Pictures")));
  QDir::setCurrent(started);
}

}  // namespace
}  // namespace halvoren
