// The session reset steps of the services that start-up brings together: the push token, the outbox files,
// the shown desktop notifications, the app-group store, the workspace logo folder, the presence state and
// the chat read watermarks.
//
//   registerAppSessionResetSteps(*container.read(sessionResetRegistryProvider));   // once, before the boot
//   steps
//
// Each action reads its service through the container when the reset runs. UI thread only.
#pragma once

#include "app/core/session/session_reset_registry.h"

namespace halvoren {

void registerAppSessionResetSteps(SessionResetRegistry& registry);

}  // namespace halvoren
