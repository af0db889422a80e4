// The wiring of personal storage into start-up: the overview and the media autoload screens in the app's
// screen registry (the settings pane opens them through the same builders), and the sign-out's clean-up of
// what the storage screens keep.
//
//   registerStorageScreens(*registry);                                     // buildAppScreenRegistry
//   for (auto& o : storageOverrides()) overrides.push_back(std::move(o));  // part of startUpOverrides
//   registerStorageResetSteps(registry);                                   // the sign-out's clean-up
//
// The file list's location, "/settings/storage/files/:workspaceId", builds what
// storageFilesScreenBuilderProvider gives; the file list's module fills it among storageOverrides(). Pure
// construction; UI thread.
#pragma once

#include "foundation/di/provider_base.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;
class SessionResetRegistry;

void registerStorageScreens(AppScreenRegistry& registry);

std::vector<foundation::Override> storageOverrides();

// The next user starts without the previous user's storage figures, file lists or cache measurement.
void registerStorageResetSteps(SessionResetRegistry& registry);

}  // namespace halvoren
