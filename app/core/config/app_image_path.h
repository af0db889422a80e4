// RunningAppImage: the AppImage this process runs from, as the AppImage runtime describes it in the process's
// environment: "APPIMAGE" the file, "APPDIR" the folder it mounted the file's contents on, "OWD" the folder
// the user started it from.
//
//   if (const auto& image = runningAppImage()) { … image->file … }   // none outside an AppImage
//   hasAppImageMark(firstBytes);                                    // an ELF file marked "AI" 2
//
// An AppImage program (a launcher, a mail client shipped as one) exports its variables to every program it
// starts, so they are believed only when they describe this process: APPDIR holds the running executable and
// APPIMAGE names the AppImage file whose contents are mounted there — the FUSE mount that holds APPDIR was made
// from that file (its source in /proc/self/mountinfo is that file, or bears its name while the mount's server
// or the runtime that started the client holds the file open: libfuse names a mount after its server's
// program when given no other name, and any file of that name bears it), or, where no such
// mount is (the stand-in runtime of the local runs), a child of this process holds the file open. Another
// AppImage-marked file (with APPDIR=/, or the right APPDIR) is not this process's. runningAppImage() reads them
// once, at the client's start before any other thread reads the environment, and removes them (and ARGV0) from
// it, so that the programs the client starts (a browser, a file manager) never take the client's for their
// own. Any thread after that first call.
#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>

#include <functional>
#include <optional>

namespace halvoren {

struct RunningAppImage {
  QString file;                      // as the runtime named it (links not resolved)
  QString appDir;                    // its mounted contents, links resolved
  QString originalWorkingDirectory;  // empty when the runtime gave none

  bool operator==(const RunningAppImage&) const = default;
};

// The bytes an AppImage (type 2) starts with: the ELF magic, then "AI" 0x02 at offset 8.
inline constexpr qsizetype kAppImageMarkBytes = 11;
bool hasAppImageMark(QByteArrayView head);
// Whether the regular file at `path` (links followed) starts with that mark.
bool isAppImageFile(const QString& path);

struct AppImageVariables {
  QString appImage;
  QString appDir;
  QString originalWorkingDirectory;
};

// Whether a child of this process holds the file at `path` open (the same file, however it is named).
bool heldOpenByAChild(const QString& path);
// The source of the mount that holds `folder` (the deepest mount point that is `folder` or above it) when that
// mount is a FUSE one, read from `mountInfo` in the form of /proc/self/mountinfo; none otherwise.
std::optional<QString> fuseMountSourceOf(QByteArrayView mountInfo, const QString& folder);
// Whether the FUSE mount holding `appDir` was made from the file at `path`, as `procRoot` (a /proc: "self"
// with its mountinfo and stat, a folder per process with its stat, exe and fd/) tells: its source is that
// file, or that file's name while the mount's server (a process running the file itself that holds
// /dev/fuse open) or this process's parent holds the file open.
bool mountedFromFile(const QString& path, const QString& appDir,
                     const QString& procRoot = QStringLiteral("/proc"));
// The runtime's own proof that it serves `path` on `appDir`: mountedFromFile, else heldOpenByAChild.
bool servedByRuntime(const QString& path, const QString& appDir);

// The AppImage the variables describe for a process whose executable is `executable`; none unless APPDIR is a
// folder that holds the executable (links resolved) and APPIMAGE names an AppImage file that `servedBy` says
// the runtime serves on that APPDIR.
std::optional<RunningAppImage> judgeAppImage(
    const AppImageVariables& variables, const QString& executable,
    const std::function<bool(const QString& file, const QString& appDir)>& servedBy = servedByRuntime);
// Reads APPIMAGE, APPDIR and OWD, removes them and ARGV0 from the process's environment, and judges them for
// `executable`.
std::optional<RunningAppImage> takeAppImageVariables(const QString& executable);
// `environment` without what points into the AppImage's mount `appDir`, directly or through a link
// (LD_LIBRARY_PATH, PATH, QT_PLUGIN_PATH and the like, which its AppRun may have set): a program the client
// starts must not load from it, and the mount goes away with the client. A list of paths keeps its other
// entries.
QProcessEnvironment withoutMountValues(QProcessEnvironment environment, const QString& appDir);
// takeAppImageVariables for this process's executable, on the first call; later calls answer the same.
const std::optional<RunningAppImage>& runningAppImage();

}  // namespace halvoren
