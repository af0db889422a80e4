// FakeInstallFiles: real file steps (tests run them in a temporary folder, through std::filesystem so that
// they work on every system), each of which a test can make the system refuse, and a process start that is
// only recorded. Every step that changes the disk is noted in `steps`, in order, with the file names it
// touched ("sync x.tmp", "rename x.tmp y"), so that a test can tell that a file reached the disk before its
// rename.
//
//   FakeInstallFiles files;
//   files.refuseCreate = EACCES;            // the folder takes no new file
//   files.refuseRename = true;
//   files.refuseLink = true;                // a file system without hard links
//   files.afterStep = [](const QString& step) { … };   // what a kill just after the step would find
//   … files.started.front().program … files.steps …
//
// UI thread only.
#pragma once

#include "foundation/ports/install_files.h"

#include <QtCore/QList>

#include <filesystem>
#include <functional>
#include <system_error>

namespace halvoren::foundation {

class FakeInstallFiles final : public InstallFiles {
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
  bool refuseLink = false;
  bool startResult = true;
  QList<Start> started;
  QStringList steps;
  // Called after each step that changed the disk, with its line in `steps`.
  std::function<void(const QString&)> afterStep;
  // Every mode given to setPermissions, with its path.
  QList<std::pair<QString, unsigned>> modesSet;

  Created createPrivate(const QString& path) override {
    if (refuseCreate == 0) {
      Created created;
      auto file = std::make_unique<QFile>(path);
      if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate) ||
          !file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        created.error = file->errorString();
        return created;
      }
      created.file = std::move(file);
      return created;
    }
    Created refused;
    refused.systemError = refuseCreate;
    refused.error = QStringLiteral("refused by the test");
    return refused;
  }
  void setPermissions(const QString& path, unsigned mode) override {
    modesSet.append({path, mode});
    if (refuseChmod) throw InstallFilesError(QStringLiteral("chmod refused by the test"));
    std::error_code error;
    std::filesystem::permissions(path.toStdString(), static_cast<std::filesystem::perms>(mode), error);
    if (error) throw InstallFilesError(QString::fromStdString(error.message()));
  }
  std::optional<unsigned> permissions(const QString& path) override {
    std::error_code error;
    const auto status = std::filesystem::status(path.toStdString(), error);
    if (error) return std::nullopt;
    return static_cast<unsigned>(status.permissions()) & 07777u;
  }
  void linkAs(const QString& existing, const QString& path) override {
    if (refuseLink) throw InstallFilesError(QStringLiteral("link refused by the test"));
    std::error_code error;
    std::filesystem::create_hard_link(existing.toStdString(), path.toStdString(), error);
    if (error) throw InstallFilesError(QString::fromStdString(error.message()));
    note(QStringLiteral("link ") + nameOf(existing) + QLatin1Char(' ') + nameOf(path));
  }
  void copyAs(const QString& existing, const QString& path) override {
    std::error_code error;
    std::filesystem::copy_file(existing.toStdString(), path.toStdString(), error);
    if (!error) {
      std::filesystem::permissions(path.toStdString(),
                                   std::filesystem::status(existing.toStdString()).permissions(), error);
    }
    if (error) throw InstallFilesError(QString::fromStdString(error.message()));
    note(QStringLiteral("copy ") + nameOf(existing) + QLatin1Char(' ') + nameOf(path));
  }
  void renameOver(const QString& from, const QString& to) override {
    if (refuseRename) throw InstallFilesError(QStringLiteral("rename refused by the test"));
    std::error_code error;
    std::filesystem::rename(from.toStdString(), to.toStdString(), error);
    if (error) throw InstallFilesError(QString::fromStdString(error.message()));
    note(QStringLiteral("rename ") + nameOf(from) + QLatin1Char(' ') + nameOf(to));
  }
  void syncToDisk(const QString& path) override { note(QStringLiteral("sync ") + nameOf(path)); }
  bool startDetached(const QString& program, const QStringList& arguments,
                     const QProcessEnvironment& environment, const QString& workingDirectory) override {
    started.append({program, arguments, environment, workingDirectory});
    return startResult;
  }

 private:
  void note(const QString& step) {
    steps.append(step);
    if (afterStep) afterStep(step);
  }
  static QString nameOf(const QString& path) {
    return QString::fromStdString(std::filesystem::path(path.toStdString()).filename().string());
  }
};

}  // namespace halvoren::foundation
