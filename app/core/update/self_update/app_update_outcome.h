// AppUpdateOutcome: how an "Update" action ended.
//
//   if (co_await updater->update() == AppUpdateOutcome::fallbackOpened) { /* the browser has the page */ }
//
// A plain enum; any thread.
#pragma once

namespace halvoren {

enum class AppUpdateOutcome {
  updatedInApp,
  readyToRelaunch,
  installing,
  selfUpdateFailed,
  cancelled,
  fallbackOpened
};

}  // namespace halvoren
