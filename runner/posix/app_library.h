// The application library, opened at run time: the Linux runner draws the main window's first frame before
// it opens the library, whose load and relocation would otherwise come before anything is drawn.
//
//   const AppLibrary app = openAppLibrary();
//   if (!app.entries) return showStartFailure(window, *app.failure);   // why, in the window already drawn
//   return app.entries->runShown(count, arguments, &shown);
//
// A library is taken only when it has both entries and is of this program's version: a library of another
// version would read the window handed over with another layout. The library stays open for the life of the
// process. Main thread; once per process.
#pragma once

#include "app/main/halvoren_app.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace halvoren::runner {

struct AppEntries {
  decltype(&halvoren_app_main) run = nullptr;
  decltype(&halvoren_app_main_shown) runShown = nullptr;
};

// Why the client cannot start in the runner's window; start_failure_view.h words it.
struct StartFailure {
  enum class Reason {
    notOpened,        // the loader could not open the library; `details` holds its words
    versionUnknown,   // the library does not tell its version
    otherVersion,     // the library is of version `found`
    entriesMissing,   // an entry point is missing
    handOverRefused,  // the library refused the window handed over (HALVOREN_EXIT_HANDOVER_REFUSED)
  };
  Reason reason = Reason::notOpened;
  QString details;
  QString found;
  // This program's version.
  QString expected;
};

struct AppLibrary {
  std::optional<AppEntries> entries;
  // Why there are none; none with entries.
  std::optional<StartFailure> failure;
};

// The library beside the executable (through its run path, then, in a build tree, the build's folder), of
// this program's version; the failure also goes to the error stream, in English.
AppLibrary openAppLibrary();
// Where a runner in `runnerFolder` looks for the library: by name through its run path, and only when it is
// the runner the build put in `buildFolder` (a build tree) in the build's folder of the library too.
QStringList appLibraryPaths(const QString& runnerFolder, const QString& buildFolder);
// The first of `paths` that the loader opens, checked for its version and its entries.
AppLibrary openAppLibraryFrom(const QStringList& paths, const QString& version);

}  // namespace halvoren::runner
