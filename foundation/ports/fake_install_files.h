// FakeInstallFiles: the real file steps of PosixInstallFiles (tests run them in a temporary folder), each of
// which a test can make the system refuse, and a process start that is only recorded.
//
//   FakeInstallFiles files;
//   files.refuseCreate = EACCES;            // the folder takes no new file
//   files.refuseRename = true;
//   … files.started.front().program …
//
// UI thread only.
#pragma once

#include "foundation/ports/install_files.h"

#include <QtCore/QList>

namespace halvoren::foundation {

class FakeInstallFiles final : public PosixInstallFiles {
 public:
  struct Start {
    QString program;
    QStringList arguments;
    QProcessEnvironment environment;
    QString workingDirectory;
  };

  // errno that createPrivate() answers with instead of making the file; 0 makes it.
  int refuseCreate = 0;
  bool refuseChmod = false;
  bool refuseRename = false;
  bool startResult = true;
  QList<Start> started;
  // Every mode given to setPermissions, with its path.
  QList<std::pair<QString, unsigned>> modesSet;

  Created createPrivate(const QString& path) override {
    if (refuseCreate == 0) return PosixInstallFiles::createPrivate(path);
    Created refused;
    refused.systemError = refuseCreate;
    refused.error = QStringLiteral("refused by the test");
    return refused;
  }
  void setPermissions(const QString& path, unsigned mode) override {
    modesSet.append({path, mode});
    if (refuseChmod) throw InstallFilesError(QStringLiteral("chmod refused by the test"));
    PosixInstallFiles::setPermissions(path, mode);
  }
  void renameOver(const QString& from, const QString& to) override {
    if (refuseRename) throw InstallFilesError(QStringLiteral("rename refused by the test"));
    PosixInstallFiles::renameOver(from, to);
  }
  bool startDetached(const QString& program, const QStringList& arguments,
                     const QProcessEnvironment& environment, const QString& workingDirectory) override {
    started.append({program, arguments, environment, workingDirectory});
    return startResult;
  }
};

}  // namespace halvoren::foundation
