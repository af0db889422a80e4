// InstallFiles: what putting a new program file in place of the running one needs from the system: a private
// staging file, the permission bits of a file, a second name for a file, a rename over an existing file, a
// whole copy of a file, a write through to the disk and the start of a detached process. PosixInstallFiles is the Linux one; FakeInstallFiles (fake_install_files.h) lets tests refuse any
// step or record the processes it would have started.
//
//   PosixInstallFiles files;
//   auto staging = files.createPrivate(dir + u"/.x.tmp"_s);     // mode 0600, truncated
//   if (!staging.file) … staging.systemError (EACCES, EROFS…) …
//   files.setPermissions(path, 0755);                            // throws InstallFilesError
//   files.syncToDisk(stagingPath);                              // before the rename: its bytes are on disk
//   files.linkAs(targetPath, keptPath);                          // the old file stays reachable
//   files.copyAs(targetPath, keptPath);                          // … where the file system has no links
//   files.renameOver(stagingPath, targetPath);
//   files.syncToDisk(folder);                                    // after it: the new name is on disk
//   files.startDetached(program, {targetPath}, environment, workingDirectory);
//
// Any thread; no state of its own.
#pragma once

#include "foundation/async/error.h"

#include <QtCore/QFile>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <optional>

namespace halvoren::foundation {

// A refused step; the message names the step, the path and the system's reason.
class InstallFilesError : public Error {
 public:
  using Error::Error;
};

class InstallFiles {
 public:
  struct Created {
    std::unique_ptr<QFile> file;  // open for writing; null when the file could not be made
    int systemError = 0;          // errno of the refusal, 0 when none was given
    QString error;
  };

  virtual ~InstallFiles() = default;
  // Creates `path` (or truncates it) readable and writable by its owner only, whatever the umask.
  virtual Created createPrivate(const QString& path) = 0;
  // The permission bits (mode & 07777) of the file at `path`, links followed; none when it cannot be read.
  virtual std::optional<unsigned> permissions(const QString& path) = 0;
  virtual void setPermissions(const QString& path, unsigned mode) = 0;
  // Gives the file at `existing` the second name `path` (a hard link; both in one folder); throws when the
  // file system has no such links or `path` exists.
  virtual void linkAs(const QString& existing, const QString& path) = 0;
  // Makes `path` (which must not exist) a copy of the file at `existing`, its bytes and permission bits, written
  // through to the disk; throws when any step fails (a partial copy is left for the caller to remove).
  virtual void copyAs(const QString& existing, const QString& path) = 0;
  // Replaces `to` with `from` in one step (both in one folder).
  virtual void renameOver(const QString& from, const QString& to) = 0;
  // Waits until what was written to the file or folder at `path` is on the disk (fsync), so that a power cut
  // after a rename finds neither an empty file nor the old name.
  virtual void syncToDisk(const QString& path) = 0;
  // Starts `program` with `arguments` (passed as they are, never through a shell's parsing of them), detached
  // from this process; false when it could not be started.
  virtual bool startDetached(const QString& program, const QStringList& arguments,
                             const QProcessEnvironment& environment, const QString& workingDirectory) = 0;
};

#ifndef _WIN32
class PosixInstallFiles : public InstallFiles {
 public:
  Created createPrivate(const QString& path) override;
  std::optional<unsigned> permissions(const QString& path) override;
  void setPermissions(const QString& path, unsigned mode) override;
  void linkAs(const QString& existing, const QString& path) override;
  void copyAs(const QString& existing, const QString& path) override;
  void renameOver(const QString& from, const QString& to) override;
  void syncToDisk(const QString& path) override;
  bool startDetached(const QString& program, const QStringList& arguments,
                     const QProcessEnvironment& environment, const QString& workingDirectory) override;
};
#endif

}  // namespace halvoren::foundation
