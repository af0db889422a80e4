// The wiring of personal storage into start-up: the overview and the media autoload screens in the app's
// screen registry (the settings pane opens them through the same builders), and the sign-out's clean-up of
// what the storage screens keep.
//
//   registerStorageScreens(*registry);        // buildAppScreenRegistry
//   registerStorageResetSteps(registry);      // the sign-out's clean-up
//
// The file list's location, "/settings/storage/files/:workspaceId", is registered by the file list's own
// wiring; until it is, the location shows the router's error page. Pure construction; UI thread.
#pragma once

#include "foundation/di/run_once.h"

namespace halvoren {

class AppScreenRegistry;
class SessionResetRegistry;

HALVOREN_RUN_ONCE void registerStorageScreens(AppScreenRegistry& registry);

// The next user starts without the previous user's storage figures, file lists or cache measurement.
void registerStorageResetSteps(SessionResetRegistry& registry);

}  // namespace halvoren
