// AppDatabaseOptions: where AppDatabase finds its file, and the test hooks of its open.
//
//   AppDatabase::atFile();                                                     // the platform's directory
//   AppDatabase::atFile({.supportDirectory = [dir] { return dir; }});          // a test's temporary directory
//   AppDatabase::atFile({.clock = &fakeClock, .faults = {.openDelay = 60s}});  // a slow first open
//
// A plain value; a replacement database made during recovery gets the same options.
#pragma once

#include "foundation/sql/database.h"

#include <QtCore/QString>

#include <chrono>
#include <functional>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

struct AppDatabaseOptions {
  // The application support directory; an empty text means the platform has none. Unset: the platform's
  // writable application data location.
  std::function<QString()> supportDirectory;
  // The user the support directory must belong to; unset, this process's user. Tests name another one to
  // play a folder made by someone else.
  std::optional<unsigned> folderOwner;
  foundation::Clock* clock = nullptr;  // needed only with faults.openDelay
  foundation::DatabaseFaults faults;
  // How long the open's check of the whole file may run before it is left unfinished and the open goes on:
  // small files are checked in full, a big one never holds up the start.
  std::chrono::milliseconds healthCheckBudget{150};
};

}  // namespace halvoren
