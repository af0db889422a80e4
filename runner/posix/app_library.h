// The application library, opened at run time: the Linux runner draws the main window's first frame before
// it opens the library, whose load and relocation would otherwise come before anything is drawn.
//
//   const std::optional<AppEntries> app = openAppLibrary();
//   if (!app) return 1;                                   // the reason is on the error stream
//   return app->runShown(count, arguments, &shown);
//
// The library stays open for the life of the process. Main thread; once per process.
#pragma once

#include "app/main/halvoren_app.h"

#include <optional>

namespace halvoren::runner {

struct AppEntries {
  decltype(&halvoren_app_main) run = nullptr;
  decltype(&halvoren_app_main_shown) runShown = nullptr;
};

// Opens the library beside the executable (through its run path) and finds its entries; none, with a line
// on the error stream, when either is missing.
std::optional<AppEntries> openAppLibrary();

}  // namespace halvoren::runner
