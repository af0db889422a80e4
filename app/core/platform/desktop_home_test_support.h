// ScopedDesktopHome: for as long as it lives, HOME is a new empty folder (its XDG_CONFIG_HOME a "config" folder
// inside it, so no desktop settings of the machine apply) and the current folder another empty one, as when a
// terminal or a launcher starts the client from some other folder. Both are put back, and the folders removed,
// after it.
//
//   ScopedDesktopHome home;
//   ASSERT_TRUE(home.isValid());
//   EXPECT_EQ(QDir(pictureFolder()).absolutePath(), home.path());
//   EXPECT_EQ(QDir(pictureFolder()).absolutePath(), home.makeFolder("Pictures"));
//
// Tests only; one at a time (it changes the process's environment and current folder).
#pragma once

#include "foundation/testing/scoped_env.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <optional>

namespace halvoren::testing {

class ScopedDesktopHome {
 public:
  ScopedDesktopHome() : homeDir_(home_.path()), started_(QDir::currentPath()) {
    if (!home_.isValid() || !elsewhere_.isValid() || !homeDir_.mkpath(QStringLiteral("config"))) return;
    homeEnv_.emplace("HOME", home_.path().toLocal8Bit());
    configEnv_.emplace("XDG_CONFIG_HOME", homeDir_.filePath(QStringLiteral("config")).toLocal8Bit());
    moved_ = QDir::setCurrent(elsewhere_.path());
  }
  ~ScopedDesktopHome() {
    if (moved_) QDir::setCurrent(started_);
  }
  ScopedDesktopHome(const ScopedDesktopHome&) = delete;
  ScopedDesktopHome& operator=(const ScopedDesktopHome&) = delete;

  // False when a folder could not be made: nothing was changed then.
  bool isValid() const { return moved_; }
  // The home folder's absolute path.
  QString path() const { return homeDir_.absolutePath(); }
  // Makes the home's folder `name` ("Pictures"); its absolute path, empty when it could not be made.
  QString makeFolder(const char* name) const {
    const QString folder = QString::fromLatin1(name);
    return homeDir_.mkpath(folder) ? homeDir_.absoluteFilePath(folder) : QString();
  }

 private:
  QTemporaryDir home_;
  QTemporaryDir elsewhere_;
  QDir homeDir_;
  QString started_;
  std::optional<foundation::testing::ScopedEnv> homeEnv_;
  std::optional<foundation::testing::ScopedEnv> configEnv_;
  bool moved_ = false;
};

}  // namespace halvoren::testing
