// ctest-label: realtime (the file dialog runs its own event loop until the test closes it)
// The composer's file and gallery dialogs in each language: they open in the Pictures folder when the desktop
// has one, else in the home folder, with no file name filled in, and the gallery's filter is named in the
// window's language.
#include "app/features/chat/presentation/compose_bar/chat_compose_dialogs.h"

#include "foundation/testing/run_async.h"
#include "foundation/testing/scoped_env.h"

#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::runTask;
using foundation::testing::ScopedEnv;

// What the open dialog showed; the test closes it as soon as it is up.
struct Shown {
  bool opened = false;
  QString folder;
  QString fileName;
  QStringList filters;
};

Shown watchDialog(const std::function<void()>& open) {
  Shown shown;
  QTimer look;
  look.setInterval(10);
  QObject::connect(&look, &QTimer::timeout, [&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QFileDialog*>(top);
      if (!dialog || !dialog->isVisible()) continue;
      shown.opened = true;
      shown.folder = dialog->directory().absolutePath();
      if (auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)) shown.fileName = name->text();
      shown.filters = dialog->nameFilters();
      dialog->reject();
    }
  });
  look.start();
  open();
  return shown;
}

TEST(ChatComposeFileDialogsTest, OpenInThePicturesFolderElseHomeWithNoFileNameAndAFilterInTheLanguage) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QDir homeDir(home.path());
  ASSERT_TRUE(homeDir.mkpath(u"config"_s));
  ScopedEnv homeEnv("HOME", home.path().toLocal8Bit());
  ScopedEnv config("XDG_CONFIG_HOME", homeDir.filePath(u"config"_s).toLocal8Bit());
  auto dialogs = systemComposeDialogs();

  struct Case {
    const char* what;
    QLocale locale;
    bool picturesExist;
    bool gallery;
    QString folder;
    QString filterName;  // the gallery's; empty for the file dialog
  };
  const QString pictures = homeDir.absoluteFilePath(u"Pictures"_s);
  const QString homePath = homeDir.absolutePath();
  const std::vector<Case> cases = {
      {"English file dialog, no Pictures", QLocale(QLocale::English), false, false, homePath, {}},
      {"English gallery, no Pictures", QLocale(QLocale::English), false, true, homePath, u"Images"_s},
      {"Russian gallery, no Pictures", QLocale(QLocale::Russian), false, true, homePath, u"Изображения"_s},
      {"Russian file dialog, Pictures", QLocale(QLocale::Russian), true, false, pictures, {}},
      {"English gallery, Pictures", QLocale(QLocale::English), true, true, pictures, u"Images"_s},
      {"Russian gallery, Pictures", QLocale(QLocale::Russian), true, true, pictures, u"Изображения"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.picturesExist) {
      ASSERT_TRUE(homeDir.mkpath(u"Pictures"_s));
    } else {
      QDir(pictures).removeRecursively();
    }
    QWidget window;
    window.setLocale(c.locale);
    const Shown shown = watchDialog([&] {
      if (c.gallery) {
        EXPECT_TRUE(runTask(dialogs->pickImages(&window)).isEmpty()) << "a closed dialog picks nothing";
      } else {
        EXPECT_EQ(runTask(dialogs->pickFile(&window)), std::nullopt) << "a closed dialog picks nothing";
      }
    });
    ASSERT_TRUE(shown.opened) << "no file dialog showed";
    EXPECT_EQ(shown.folder, c.folder);
    EXPECT_EQ(shown.fileName, QString()) << "the dialog fills in no file name";
    if (c.gallery) {
      ASSERT_FALSE(shown.filters.isEmpty());
      EXPECT_TRUE(shown.filters.first().startsWith(c.filterName + u" (*.jpg"_s))
          << "the filter reads \"" << shown.filters.first().toStdString() << "\"";
    }
  }
}

}  // namespace
}  // namespace halvoren
