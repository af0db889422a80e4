// The session reset steps of the services that start-up brings together: the push token, the chat content
// cache (the chat information tabs' media, files, voice and links, emptied with the other cached tables), the
// outbox files, the shown desktop notifications, the app-group store, the workspace logo folder, the voice
// player, the presence state, the chat read watermarks, the server unread snapshot and the chat-to-workspace
// map.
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
